// Maps the 640 × 960 design frame onto the real window, independently per axis, with a second
// width base of 540 for the activity backgrounds. Stateless: the window size is read from the
// stage on every call, and all arithmetic is single precision, the window size divided by the base
// first, then multiplied.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

class MultiRes {
public:
    MultiRes() = delete;

    static float getMultiResX(float v);
    static float getMultiResY(float v);
    static float getMultiResX540(float v);
    static float getMultiResY540(float v);
    static float getMultiResAvg(float v);
    static float getMultiResMin(float v);
    static float getMultiResMax(float v);
    static engine::Vec2 getMultiResStretch(float a, float b);

    // Frame pixels per design point, on the axis stretched most.
    static float pixelsPerPoint();
    // The picture set to load: 2 once a design point covers more than 1.25 pixels, else 1.
    static int pictureScale();

    // Node rules: each multiplies the node's current scale.
    static void doMultiResStretch(engine::Node* node);
    static void doMultiResStretch540(engine::Node* node);
    static void doMultiResAverage(engine::Node* node);
    static void doMultiResAverage540(engine::Node* node);
    static void doMultiResMax(engine::Node* node);
    static void doMultiResMin(engine::Node* node);
};
