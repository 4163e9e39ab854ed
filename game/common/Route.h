// The routes the loading scene can take, by name. Each one's number is the route's id as the hub
// shows it (its buttons are tagged with it); the route table in shell/ says where each leads.
#pragma once

enum class Route {
    None = 0, // a loading scene started without one (a scripted start) stays where it is
    StudioFinale = 1,
    StudioDressup = 2,
    StudioMakeup = 3,
    Plucking = 4,
    Thaal = 5,
    Hub = 6,
    Mehndi = 7,
    Car = 8,
    HairColor = 9,
    Shower = 10,
    Massage = 11,
    HaldiMaking = 12,
};

// The route's id, for tags and the log.
constexpr int routeNumber(Route route) {
    return static_cast<int>(route);
}
