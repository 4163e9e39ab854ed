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

PictureWarmer::PictureWarmer(Threads threads)
    : threads_(threads), self_(std::make_shared<PictureWarmer*>(this)) {}

PictureWarmer::~PictureWarmer() {
    finish();
}

void PictureWarmer::later(void (*fn)(PictureWarmer&, unsigned), unsigned generation) {
    Director::get().runOnMainThread([self = std::weak_ptr<PictureWarmer*>(self_), fn, generation] {
        if (const auto warmer = self.lock()) {
            fn(**warmer, generation);
        }
    });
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
            wanted_.push_back({line, std::move(full), scale, nullptr});
        }
    }
    begin();
}

void PictureWarmer::start(const std::vector<std::shared_ptr<Texture>>& waiting) {
    finish();
    wanted_.clear();
    for (const std::shared_ptr<Texture>& texture : waiting) {
        if (texture && texture->awaitsDecoding()) {
            wanted_.push_back({texture->path(), texture->waitingFile(), texture->scale(), texture});
        }
    }
    begin();
}

void PictureWarmer::begin() {
    total_ = wanted_.size();
    finished_ = 0;
    next_ = 0;
    sliced_ = false;
    ++generation_;
    if (wanted_.empty()) {
        return;
    }
    if (threads_ == Threads::Worker) {
        worker_ = SDL_CreateThread(
            [](void* self) {
                static_cast<PictureWarmer*>(self)->decodeAll();
                return 0;
            },
            "picture warmer", this);
    }
    if (!worker_) {
        sliced_ = true;
        later([](PictureWarmer& w, unsigned g) { w.slice(g); }, generation_);
    }
}

void PictureWarmer::decode(const Wanted& w) {
    std::string error;
    std::shared_ptr<Texture> texture = Texture::loadFromFile(w.full, error);
    if (texture && texture->setScale(w.scale)) {
        std::lock_guard lock(mutex_);
        done_.push_back({&w, std::move(texture)});
    }
    ++finished_;
}

void PictureWarmer::decodeAll() {
    for (const Wanted& w : wanted_) {
        decode(w);
        // Uploaded a picture at a time between frames, not all at once when the scene is built.
        later([](PictureWarmer& w, unsigned) { w.adopt(); }, 0);
    }
}

void PictureWarmer::slice(unsigned generation) {
    if (generation != generation_ || !sliced_) {
        return;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto budget = Uint64(kSliceSeconds * double(SDL_GetPerformanceFrequency()));
    // At least one picture a frame, so a slow one cannot stall the rest.
    do {
        decode(wanted_[next_++]);
    } while (next_ < wanted_.size() && SDL_GetPerformanceCounter() - start < budget);
    adopt();
    if (next_ < wanted_.size()) {
        later([](PictureWarmer& w, unsigned g) { w.slice(g); }, generation);
    }
}

void PictureWarmer::adopt() {
    std::vector<Decoded> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(done_);
    }
    for (Decoded& d : ready) {
        if (d.wanted->opened) {
            // A draw that came first has decoded it already.
            d.wanted->opened->takePixelsOf(*d.texture);
            continue;
        }
        d.texture->deviceTexture(); // uploaded here, on the main thread
        TextureCache::shared().adopt(d.wanted->path, d.texture);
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
    if (sliced_) {
        while (next_ < wanted_.size()) {
            decode(wanted_[next_++]);
        }
        sliced_ = false;
    }
    adopt();
    held_.clear();
    wanted_.clear();
    total_ = 0;
}

} // namespace engine
