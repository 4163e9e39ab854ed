/*
 * Turns design lengths and node scales into window ones by two ratios: window width over 640 (or
 * 540) and window height over 960. The ratios are worked out afresh on each call, so nothing has
 * to be reset when the window changes. The value functions return a scaled number, while the node
 * functions multiply the scale a node already has, so a rule applied twice to one node counts
 * twice.
 */
#include "game/common/MultiRes.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace {

struct Factors {
    float fx, fy, fx540;
};

Factors factors() {
    const engine::Size win = engine::Director::get().getWinSize();
    return {win.width / 640.0f, win.height / 960.0f, win.width / 540.0f};
}

} // namespace

float MultiRes::pixelsPerPoint() {
    const Factors f = factors();
    return std::max(f.fx, f.fy);
}

int MultiRes::pictureScale() {
    // At 1080 × 1920 the factors are 1.6875 and 2, giving 2; at 800 × 1200 both are exactly 1.25,
    // not above the limit, giving 1.
    return pixelsPerPoint() > 1.25f ? 2 : 1;
}

float MultiRes::getMultiResX(float v) {
    return factors().fx * v;
}

float MultiRes::getMultiResY(float v) {
    return factors().fy * v;
}

float MultiRes::getMultiResX540(float v) {
    return factors().fx540 * v;
}

float MultiRes::getMultiResY540(float v) {
    return factors().fy * v;
}

float MultiRes::getMultiResAvg(float v) {
    const Factors f = factors();
    return (f.fx * v + f.fy * v) * 0.5f;
}

float MultiRes::getMultiResMin(float v) {
    const Factors f = factors();
    // Compares products, not factors, so a negative length takes the larger factor: -10 under
    // factors 1.6875 and 2 gives -20.
    const float x = f.fx * v, y = f.fy * v;
    return x < y ? x : y;
}

float MultiRes::getMultiResMax(float v) {
    const Factors f = factors();
    const float x = f.fx * v, y = f.fy * v;
    return x > y ? x : y;
}

engine::Vec2 MultiRes::getMultiResStretch(float a, float b) {
    const Factors f = factors();
    return {f.fx * a, f.fy * b};
}

void MultiRes::doMultiResStretch(engine::Node* node) {
    const Factors f = factors();
    node->setScale(node->getScaleX() * f.fx, node->getScaleY() * f.fy);
}

void MultiRes::doMultiResStretch540(engine::Node* node) {
    const Factors f = factors();
    node->setScale(node->getScaleX() * f.fx540, node->getScaleY() * f.fy);
}

void MultiRes::doMultiResAverage(engine::Node* node) {
    const Factors f = factors();
    // Averages the two scaled axes into one value, so a node at scale 1 under factors 1.6875 and 2
    // ends at 1.84375.
    node->setScale((node->getScaleX() * f.fx + node->getScaleY() * f.fy) * 0.5f);
}

void MultiRes::doMultiResAverage540(engine::Node* node) {
    const Factors f = factors();
    node->setScale((node->getScaleX() * f.fx540 + node->getScaleY() * f.fy) * 0.5f);
}

void MultiRes::doMultiResMax(engine::Node* node) {
    const Factors f = factors();
    const float x = node->getScaleX() * f.fx, y = node->getScaleY() * f.fy;
    node->setScale(x > y ? x : y);
}

void MultiRes::doMultiResMin(engine::Node* node) {
    const Factors f = factors();
    const float x = node->getScaleX() * f.fx, y = node->getScaleY() * f.fy;
    node->setScale(x < y ? x : y);
}
