// A stand-in for the makeup studio around the final layer: the pieces the finale borrows (banner,
// dialog layer, settings menu) and a bride standing where the studio puts her, so the finale can
// be tested, drawn and photographed on its own. Also a recorder of message boxes and a writable
// directory of the test's own.
#pragma once

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/storage/FileService.h"
#include "game/common/DialogHelper.h"
#include "game/common/Screen.h"
#include "game/common/SettingsButton.h"
#include "game/finale/FinalScene.h"
#include "support/Headless.h"
#include "support/SceneTest.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace test {

class FinaleStudio : public engine::Layer {
public:
    bool init() override {
        banner = Screen::banner(this);
        bride = Screen::sprite(this, "MakeupScene/Girls/Body/full body1.png",
                               {.scale = ScaleRule::Average, .at = design(260, 370), .z = 1});
        dialogHelper = DialogHelper::addTo(this, 31, DialogHelper::BackKey::MainMenuDialog);
        settingsButton = SettingsButton::addTo(this, 30);
        auto layer = FinalScene::create();
        finalLayer = layer.get();
        addChild(std::move(layer), 29);
        finalLayer->initLayer({this, settingsButton, banner, dialogHelper});
        return true;
    }
    std::string className() const override { return "FinaleStudio"; }

    engine::Sprite* banner = nullptr;
    engine::Sprite* bride = nullptr;
    DialogHelper* dialogHelper = nullptr;
    SettingsButton* settingsButton = nullptr;
    FinalScene* finalLayer = nullptr;
};

inline FinaleStudio* runningStudio() {
    return runningLayer<FinaleStudio>();
}

// Message boxes shown while it lives (their texts, in order).
class MessageBoxes {
public:
    MessageBoxes() {
        engine::MessageBox::setListener([this](const std::string& title, const std::string& text) {
            titles.push_back(title);
            texts.push_back(text);
        });
    }
    ~MessageBoxes() { engine::MessageBox::setListener(nullptr); }
    std::vector<std::string> titles, texts;
};

// A writable directory of one test, put back afterwards.
class WritableFolder {
public:
    explicit WritableFolder(const std::string& name)
        : previous_(engine::FileService::shared().writableDirectory()), folder_(name),
          path_(folder_.string()) {
        std::string error;
        EXPECT_TRUE(engine::FileService::shared().setWritableDirectory(path_, error)) << error;
    }
    ~WritableFolder() {
        std::string error;
        engine::FileService::shared().setWritableDirectory(previous_, error);
    }
    std::string file(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

private:
    std::string previous_;
    TempDir folder_;
    std::string path_;
};

// A picture file decoded as straight RGBA, top row first.
struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool isJpeg = false;
};

inline Decoded decodePicture(const std::string& path) {
    Decoded out;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        return out;
    }
    out.isJpeg = IMG_isJPG(file) != 0;
    SDL_Surface* loaded = IMG_Load_RW(file, 1);
    if (!loaded) {
        return out;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        return out;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.rgba.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

// The mean difference per channel between two 640-wide pictures over a rectangle (x, y from the
// top, in pixels).
inline double meanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0,
                             int w, int h) {
    double sum = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const Rgba p = pixelAt(a, 640, x, y), q = pixelAt(b, 640, x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    }
    return sum / (3.0 * w * h);
}

} // namespace test
