// Pictures written to a temporary asset root for the widget and particle tests, since the game's
// own art is made elsewhere: solid rectangles of a colour, saved as PNG files.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/storage/FileService.h"
#include "support/Headless.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace test {

// Writes a w x h picture at `relative` under `root`, pixel (x, y from the top) of straight-alpha
// colour colourAt(x, y).
inline void writePicture(const std::string& root, const std::string& relative, int w, int h,
                         const std::function<engine::Color4B(int, int)>& colourAt) {
    const std::filesystem::path path = std::filesystem::path(root) / relative;
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const engine::Color4B c = colourAt(x, y);
            row[x * 4] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    const int rc = IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    ASSERT_EQ(rc, 0) << IMG_GetError();
}

// A picture of one colour.
inline void writePicture(const std::string& root, const std::string& relative, int w, int h,
                         engine::Color4B colour) {
    writePicture(root, relative, w, h, [colour](int, int) { return colour; });
}

// A fresh asset root for one test, restored to the previous root afterwards.
class AssetRoot {
public:
    explicit AssetRoot(const std::string& name)
        : previous_(engine::FileService::shared().assetRoot()), folder_(name), root_(folder_.string()) {
        engine::FileService::shared().setAssetRoot(root_);
    }
    ~AssetRoot() { engine::FileService::shared().setAssetRoot(previous_); }
    const std::string& path() const { return root_; }

private:
    std::string previous_;
    TempDir folder_;
    std::string root_;
};

} // namespace test
