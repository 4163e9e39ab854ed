// What the platform calls on the game: once when the application has launched, and whenever it
// goes to the background or comes back. Holds no state.
#pragma once

class AppDelegate {
public:
    // Runs the splash scene on the stage (no transition). The window, its surface and the frame
    // interval of 1/60 s are the platform's, set up before this is called. Returns true; false,
    // with nothing run, when the asset folder is missing or empty (said once, in the log and in
    // a message to the player).
    bool applicationDidFinishLaunching();
    // Stops and restarts the stage's frame updates; audio is left as it is.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
};
