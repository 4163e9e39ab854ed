#include "engine/render/PictureWarmer.h"

#include "engine/core/Director.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileService.h"

#include <SDL.h>
#include <fstream>
#include <utility>

namespace engine {

PictureWarmer& PictureWarmer::shared() {
    // Never destroyed, like the cache it fills.
    static auto* warmer = new PictureWarmer;
    return *warmer;
}

PictureWarmer::~PictureWarmer() {
    finish();
}

void PictureWarmer::start(const std::string& listPath) {
    finish();
    // Paths are resolved here: the file service is the main thread's.
    wanted_.clear();
    std::ifstream list(FileService::shared().fullPathForAsset(listPath));
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || TextureCache::shared().contains(line)) {
            continue;
        }
        int scale = 1;
        std::string full = TextureCache::shared().fileFor(line, scale);
        if (!full.empty()) {
            wanted_.push_back({line, std::move(full), scale});
        }
    }
    total_ = wanted_.size();
    finished_ = 0;
    if (wanted_.empty()) {
        return;
    }
    worker_ = SDL_CreateThread(
        [](void* self) {
            static_cast<PictureWarmer*>(self)->decodeAll();
            return 0;
        },
        "picture warmer", this);
    if (!worker_) {
        // No thread: the scene loads its pictures itself, as it would without a list.
        total_ = 0;
    }
}

void PictureWarmer::decodeAll() {
    for (const auto& [path, full, scale] : wanted_) {
        std::string error;
        std::shared_ptr<Texture> texture = Texture::loadFromFile(full, error);
        if (texture && texture->setScale(scale)) {
            std::lock_guard lock(mutex_);
            done_.push_back({path, std::move(texture)});
        }
        ++finished_;
        // Uploaded a picture at a time between frames, not all at once when the scene is built.
        Director::get().runOnMainThread([this] { adopt(); });
    }
}

void PictureWarmer::adopt() {
    std::vector<Decoded> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(done_);
    }
    for (Decoded& d : ready) {
        d.texture->deviceTexture(); // uploaded here, on the main thread
        TextureCache::shared().adopt(d.path, d.texture);
        // Held here too until the scene is built: the release of pictures nothing shows, at the
        // end of the change into the loading scene, must not take them back out.
        held_.push_back(std::move(d.texture));
    }
}

float PictureWarmer::progress() {
    adopt();
    return total_ == 0 ? 1.0f : float(finished_.load()) / float(total_);
}

void PictureWarmer::finish() {
    if (worker_) {
        SDL_WaitThread(worker_, nullptr);
        worker_ = nullptr;
    }
    adopt();
    held_.clear();
    total_ = 0;
}

} // namespace engine
