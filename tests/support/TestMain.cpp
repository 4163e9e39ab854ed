// Entry point of every test program: GoogleTest with the engine's random source seeded, so runs
// repeat exactly, and the build's assets as the asset root.
#include "engine/core/Random.h"
#include "engine/storage/FileService.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::Random::seed(1);
    engine::FileService::shared().setAssetRoot(VELMORA_TEST_ASSET_DIR);
    return RUN_ALL_TESTS();
}
