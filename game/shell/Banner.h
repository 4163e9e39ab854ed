// The "banner.png" strip every menu and activity shows at the top centre, above everything else.
#pragma once

namespace engine {
class Node;
class Sprite;
} // namespace engine

class Banner {
public:
    Banner() = delete;

    // Adds the strip to `layer` at z 1000: min rule, then the window's x factor across, anchored
    // at its top centre on the top edge. Returns it for scenes that scale it their own way.
    static engine::Sprite* addTo(engine::Node* layer);
};
