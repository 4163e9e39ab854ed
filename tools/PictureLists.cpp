// velmora-picture-lists ASSET_DIR: for every route of the loading scene, the pictures the scene it
// leads to decodes while it is set up, one relative path a line, in ASSET_DIR/Preload/route-N.txt
// (N the route's number). The loading scene has them decoded ahead from these lists. Builds each
// scene headless, without a window: pictures are decoded, never uploaded.
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileService.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameScenes.h"
#include "game/common/Navigator.h"
#include "game/shell/RouteTable.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora-picture-lists ASSET_DIR\n");
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    const std::filesystem::path out = assets / "Preload";
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "velmora-picture-lists: cannot make %s: %s\n", out.c_str(),
                     error.message().c_str());
        return 1;
    }
    // The scenes' own chatter (ads, sounds without a device) is not this tool's to report.
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    engine::FileService::shared().setAssetRoot(assets.string());
    registerGameScenes();
    for (const RouteEntry& route : RouteTable::routes()) {
        engine::Director::get().reset();
        engine::TextureCache::shared().removeAll();
        engine::SettingsStore::openShared("");
        engine::Random::seed(1);
        if (route.settingKey) {
            engine::SettingsStore::shared().setBool(route.settingKey, route.settingValue);
        }
        auto scene = Navigator::build(route.target);
        if (scene) {
            engine::Director::get().runWithScene(scene);
            engine::Director::get().advance(0);
        }
        std::vector<std::string> pictures = engine::TextureCache::shared().decodedPaths();
        std::sort(pictures.begin(), pictures.end());
        const std::filesystem::path file =
            out / ("route-" + std::to_string(routeNumber(route.route)) + ".txt");
        const std::filesystem::path temporary = file.string() + ".part";
        {
            std::ofstream list(temporary);
            for (const std::string& picture : pictures) {
                list << picture << '\n';
            }
            if (!list) {
                std::fprintf(stderr, "velmora-picture-lists: cannot write %s\n", temporary.c_str());
                return 1;
            }
        }
        std::filesystem::rename(temporary, file, error);
        if (error) {
            std::fprintf(stderr, "velmora-picture-lists: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    engine::Director::get().reset();
    engine::TextureCache::shared().removeAll();
    return 0;
}
