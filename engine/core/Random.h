// The engine's one source of random numbers: uniform 32-bit values from a seedable generator,
// so a test or a scripted run that seeds it replays the same game.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint32_t seed);
    // Uniform over the whole 32-bit range; the game takes it modulo what it needs.
    static uint32_t next();
    // Uniform in [0, 1).
    static float nextFloat();
    // Uniform in [-1, 1], the spread of particle variances.
    static float nextMinus1To1();
};

} // namespace engine
