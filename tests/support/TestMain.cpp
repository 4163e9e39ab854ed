// Entry point of every test program: GoogleTest with the engine's random source seeded, so runs
// repeat exactly.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::Random::seed(1);
    return RUN_ALL_TESTS();
}
