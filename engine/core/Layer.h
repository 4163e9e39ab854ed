// A full-window node that game screens derive from; init() is where a screen sets itself up.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Layer : public Node {
public:
    Layer();
    // Set-up of the layer; called once, before it is added to its scene.
    virtual bool init() { return true; }
    const char* kind() const override { return "layer"; }
};

} // namespace engine
