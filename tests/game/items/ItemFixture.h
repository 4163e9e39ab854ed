// A small world for the item tests: fixture pictures, a particle description and data files
// written into a temporary asset root (none of the game's art is needed), a recording audio
// engine, a settings store in memory, a running scene on the headless window, and helpers that
// read canvases back in the y-up points the items paint in.
#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Value.h"
#include "engine/render/RenderTarget.h"
#include "engine/storage/FileService.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/SettingsStore.h"
#include "support/Headless.h"
#include "support/PictureFiles.h"
#include "support/SceneTest.h"
#include "support/TempDir.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace items_test {

using engine::Color4B;

// Straight-alpha colours of the fixture pictures.
inline constexpr Color4B kRose{200, 30, 60, 255};    // top half of Lip/1.png
inline constexpr Color4B kAmber{240, 140, 40, 255};  // bottom half of Lip/1.png
inline constexpr Color4B kNavy{30, 60, 200, 255};    // Lip/2.png
inline constexpr Color4B kGreen{40, 180, 90, 255};   // Skin/1.png
inline constexpr Color4B kViolet{150, 90, 200, 255}; // Skin/2.png
inline constexpr Color4B kMint{120, 200, 80, 255};   // Spa/mask.png

inline test::Rgba rgba(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}
inline constexpr test::Rgba kClear{0, 0, 0, 0};

// Pixels of a canvas read once, addressed in its own y-up points.
struct Snapshot {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    explicit Snapshot(const engine::RenderTarget& canvas)
        : pixels(canvas.readPixels()), width(canvas.pixelWidth()), height(canvas.pixelHeight()) {}
    test::Rgba at(int x, int y) const { return test::pixelAt(pixels, width, x, height - 1 - y); }
    // Whether any pixel is opaque white (the dots' own colour).
    bool showsWhite() const {
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            if (pixels[i] == 255 && pixels[i + 1] == 255 && pixels[i + 2] == 255 && pixels[i + 3] == 255) {
                return true;
            }
        }
        return false;
    }
};

inline void writeSolid(const std::string& root, const std::string& relative, int w, int h, Color4B c) {
    test::writePicture(root, relative, w, h, c);
}

class ItemTest : public ScenePictureTest {
protected:
    void SetUp() override {
        ScenePictureTest::SetUp();
        previousRoot = engine::FileService::shared().assetRoot();
        engine::FileService::shared().setAssetRoot(root);
        writeFixturePictures();
        engine::Random::seed(1);
        scene = engine::Scene::create();
        engine::Director::get().runWithScene(scene);
        engine::Director::get().advance(0);
    }
    void TearDown() override {
        engine::FileService::shared().setAssetRoot(previousRoot);
        ScenePictureTest::TearDown();
    }

    void writeFixturePictures() {
        // Lip/1: rose over amber, its right third transparent, so a flipped copy or a dot over
        // transparent picture would show.
        test::writePicture(root, "Lip/1.png", 60, 40, [](int x, int y) {
            if (x >= 40) {
                return Color4B{0, 0, 0, 0};
            }
            return y < 20 ? kRose : kAmber;
        });
        writeSolid(root, "Lip/2.png", 60, 40, kNavy);
        // Lip/3: every pixel different, partly transparent.
        test::writePicture(root, "Lip/3.png", 60, 40, [](int x, int y) {
            return Color4B{uint8_t(x * 4), uint8_t(y * 6), 128, uint8_t(120 + x * 2)};
        });
        writeSolid(root, "Skin/1.png", 60, 40, kGreen);
        writeSolid(root, "Skin/2.png", 60, 40, kViolet);
        writeSolid(root, "Skin/3.png", 50, 30, kNavy);
        writeSolid(root, "applier.png", 10, 30, {250, 250, 250, 255});
        writeSolid(root, "bottle.png", 12, 20, {10, 10, 10, 255});
        writeSolid(root, "shadow.png", 12, 6, {0, 0, 0, 100});
        writeSolid(root, "eraser.png", 14, 14, {220, 220, 220, 255});
        for (int n = 1; n <= 6; ++n) {
            writeSolid(root, "Plain/" + std::to_string(n) + ".png", 20 + n, 20, {uint8_t(n * 30), 0, 0, 255});
            writeSolid(root, "Thumbs/Applier/" + std::to_string(n) + ".png", 8, 8,
                       {0, uint8_t(n * 30), 0, 255});
        }
        for (int colour = 1; colour <= 2; ++colour) {
            for (int style = 1; style <= 3; ++style) {
                writeSolid(root, "Plain/" + std::to_string(colour) + "/" + std::to_string(style) + ".png", 10,
                           10, {0, 0, uint8_t(colour * 60 + style), 255});
            }
        }
        writeSolid(root, "MakeupScene/Hair/Images/Dressup/5.png", 16, 16, {90, 60, 30, 255});
        // The washing stamp: opaque inside radius 8, fading to nothing at 10.
        test::writePicture(root, "mask_circle.png", 20, 20, [](int x, int y) {
            const float dx = float(x) + 0.5f - 10, dy = float(y) + 0.5f - 10;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = d <= 8 ? 1.0f : (d >= 10 ? 0.0f : (10 - d) / 2);
            return Color4B{255, 255, 255, uint8_t(a * 255 + 0.5f)};
        });
        writeSolid(root, "Spa/mask.png", 80, 60, kMint);
        writeSolid(root, "spark.png", 4, 4, {255, 255, 200, 255});
        engine::ValueMap sparkle{{"maxParticles", 8},
                                 {"duration", -1},
                                 {"particleLifespan", 1.0},
                                 {"emissionRate", 8.0},
                                 {"textureFileName", "spark.png"}};
        std::string error;
        ASSERT_TRUE(engine::writePropertyList(root + "/sparkle.plist", engine::Value(sparkle), error))
            << error;
    }

    // A maskable lipstick: 60 x 40 canvases centred at (100, 100) of the scene, dots of radius 6.
    static engine::ValueMap maskableRecord() {
        return {{"Name", "Lipstick"},
                {"Item Code", 108},
                {"Category Code", 108},
                {"Position", "{100,100}"},
                {"ZOrder", 4},
                {"Applier Name", "applier.png"},
                {"Applier Position", "{50,60}"},
                {"Maskable", true},
                {"Mask Size", 6},
                {"Subitems Count", 3},
                {"Subitems Name Prefix", "Lip/"},
                {"Thumbnails Name Prefix", "Thumbs/"},
                {"Page Number", 7}};
    }
    // A removable layer of the same size at the same place.
    static engine::ValueMap removableRecord() {
        return {{"Item Code", 102},
                {"Category Code", 102},
                {"Position", "{100,100}"},
                {"ZOrder", 1},
                {"Applier Name", "applier.png"},
                {"Removable", true},
                {"Mask Size", 6},
                {"Subitems Count", 3},
                {"Subitems Name Prefix", "Skin/"},
                {"Thumbnails Name Prefix", "Thumbs/"},
                {"Page Number", 9}};
    }
    // A plain jewellery item with sub-items Plain/1.png .. Plain/6.png.
    static engine::ValueMap plainRecord(int itemCode, int category) {
        return {{"Item Code", itemCode},
                {"Category Code", category},
                {"Position", "{200,300}"},
                {"Anchor Point", "{0.5,0.5}"},
                {"isLocal", true},
                {"ZOrder", 2},
                {"Applier Name", "applier.png"},
                {"Applier Position", "{80,60}"},
                {"Subitems Count", 6},
                {"Subitems Name Prefix", "Plain/"},
                {"Thumbnails Name Prefix", "Thumbs/"},
                {"Page Number", 2}};
    }

    test::TempDir folder{"items"};
    const std::string root = folder.string();
    std::string previousRoot;
    std::shared_ptr<engine::Scene> scene;
};

} // namespace items_test
