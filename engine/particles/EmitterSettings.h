// The settings of one particle emitter (gravity mode), as a particle description file gives
// them: how many particles, how often and how long, and where each one starts, how it moves and
// how its size, colour and spin change over its life. Every "variance" widens its value to
// value ± variance, drawn per particle.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/BlendPair.h"

#include <string>

namespace engine {

class Value;

struct EmitterSettings {
    static constexpr float kEndless = -1;     // duration of an effect that never stops emitting
    static constexpr float kSameAsStart = -1; // finish size that keeps the start size
    // What a description may ask for; a file beyond any of these is refused. The shipped effects
    // stay far below (at most 160 particles, 800 a second, 7 seconds of life).
    static constexpr int kParticleLimit = 5000;    // maxParticles
    static constexpr float kEmissionLimit = 10000; // emissionRate, particles a second
    static constexpr float kLifeLimit = 600;       // particleLifespan + its variance, seconds

    int maxParticles = 0;
    float duration = kEndless; // seconds of emission
    float emissionRate = 0;    // particles a second
    float life = 0, lifeVariance = 0;
    float angle = 0, angleVariance = 0; // degrees, 0 = right, 90 = up
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    Vec2 sourcePositionVariance;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = kSameAsStart, finishSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0; // degrees, clockwise
    float endSpin = 0, endSpinVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance;
    Color4F finishColor{1, 1, 1, 0}, finishColorVariance;
    std::string texturePath; // relative asset path, resolved against the description's folder
    BlendPair blend{gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA}; // as the file writes it
    int emitterType = 0;

    // The settings of a description dictionary; `folder` is the description's own folder
    // ("" for the asset root), which its texture name is relative to.
    static EmitterSettings fromDescription(const Value& description, const std::string& folder);
};

// Reads the particle description at the relative asset path `path`. False with `error` naming the
// file and what is wrong when it is missing, unreadable, not a property list or not a dictionary,
// when a number in it is not finite (NaN, ±inf) or when it asks for more than the limits above.
bool readEmitterSettings(const std::string& path, EmitterSettings& settings, std::string& error);

} // namespace engine
