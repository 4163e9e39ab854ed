/*
 * Draws everything from one shared Mersenne Twister, so any call shifts later results.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& generator() {
    static std::mt19937 gen(1);
    return gen;
}
} // namespace

void Random::seed(uint32_t seed) {
    generator().seed(seed);
}

uint32_t Random::next() {
    return static_cast<uint32_t>(generator()());
}

float Random::nextFloat() {
    // 24 bits fit a float exactly; the largest result, 16777215/16777216, stays below 1.
    return static_cast<float>(next() >> 8) / 16777216.0f;
}

float Random::nextMinus1To1() {
    return nextFloat() * 2.0f - 1.0f;
}

} // namespace engine
