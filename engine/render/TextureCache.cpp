/*
 * Hands out one shared texture per asset path and weighs the texels held against a budget. A first
 * request passes through the scale rule, the choice between the 1x and 2x file, the loader and
 * makeRoom() before the picture enters the map. Code that adds or erases an entry must change
 * pixels_ by the same texelsOf() value, or the budget drifts. A use count of 1 means that the
 * cache alone holds the picture.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileService.h"

#include <SDL.h>

namespace engine {

namespace {

// What a picture costs the budget: its texels, whichever set it came from.
int64_t texelsOf(const Texture& texture) {
    // A 200 x 100 file of the 2x set costs 20000 although it measures 100 x 50 points. Widened
    // before multiplying, so the product is not worked out in int.
    return int64_t(texture.pixelWidth()) * texture.pixelHeight();
}

} // namespace

TextureCache& TextureCache::shared() {
    // Never destroyed: textures must not be released after the renderer at exit.
    static auto* cache = new TextureCache;
    return *cache;
}

int TextureCache::pictureScale() const {
    // Calling an empty std::function throws, so it is tested first.
    return scaleRule_ && scaleRule_() == 2 ? 2 : 1;
}

std::string TextureCache::fileFor(const std::string& relativePath, int& scale) const {
    scale = 1;
    const FileService& files = FileService::shared();
    if (pictureScale() == 2 && files.assetExists(kDoubleFolder + relativePath)) {
        scale = 2;
        return files.fullPathForAsset(kDoubleFolder + relativePath);
    }
    // Comes back whether or not the file exists; the loader then reports a missing one.
    return files.fullPathForAsset(relativePath);
}

std::shared_ptr<Texture> TextureCache::get(const std::string& relativePath) {
    // A frame that changed sides of the threshold loads the other set from now on; sprites keep
    // what they show.
    if (const int scale = pictureScale(); scale != loadedScale_) {
        // The map's keys do not tell which set a picture came from, so entries of the two scales
        // must not mix.
        removeAll();
        loadedScale_ = scale;
    }
    if (auto it = textures_.find(relativePath); it != textures_.end()) {
        return it->second;
    }
    int scale = 1;
    const std::string full = fileFor(relativePath, scale);
    std::string error;
    std::shared_ptr<Texture> texture;
    if (full.empty()) {
        error = "picture path '" + relativePath + "' is not allowed";
    } else {
        texture = decodeLater_ > 0 ? Texture::openFromFile(full, error) : Texture::loadFromFile(full, error);
    }
    if (texture && !texture->setScale(scale)) {
        // A 2x file of odd size is not a twin; the 1x file is.
        texture = Texture::loadFromFile(FileService::shared().fullPathForAsset(relativePath), error);
    }
    const int64_t size = texture ? texelsOf(*texture) : 0;
    if (texture && !makeRoom(size)) {
        error = format("the pictures held already reach the budget of %lld pixels",
                       static_cast<long long>(budget_));
        texture = nullptr;
    }
    if (!texture) {
        if (warned_.insert(relativePath).second) {
            Log::warning(
                format("missing picture '%s' (%s); showing nothing", relativePath.c_str(), error.c_str()));
        }
        return nullptr;
    }
    texture->setPath(relativePath);
    textures_.emplace(relativePath, texture);
    pixels_ += size;
    return texture;
}

bool TextureCache::makeRoom(int64_t needed) {
    // With a budget of 100, 90 held and 30 needed, pictures nothing else holds go until at most 70
    // remain. They go in the hash map's order, not by age, and stay dropped even when the answer
    // is false.
    for (auto it = textures_.begin(); pixels_ + needed > budget_ && it != textures_.end();) {
        if (it->second.use_count() == 1) {
            pixels_ -= texelsOf(*it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    return pixels_ + needed <= budget_;
}

bool TextureCache::contains(const std::string& relativePath) const {
    return textures_.count(relativePath) != 0;
}

void TextureCache::adopt(const std::string& relativePath, std::shared_ptr<Texture> texture) {
    if (!texture || textures_.count(relativePath) != 0) {
        return;
    }
    texture->setPath(relativePath);
    // Counted before the move below empties the pointer.
    pixels_ += texelsOf(*texture);
    textures_.emplace(relativePath, std::move(texture));
}

std::vector<std::string> TextureCache::paths() const {
    std::vector<std::string> out;
    for (const auto& [path, texture] : textures_) {
        out.push_back(path);
    }
    return out;
}

std::vector<std::string> TextureCache::decodedPaths() const {
    std::vector<std::string> out;
    for (const auto& [path, texture] : textures_) {
        if (!texture->awaitsDecoding()) {
            out.push_back(path);
        }
    }
    return out;
}

void TextureCache::remove(const std::string& relativePath) {
    if (auto it = textures_.find(relativePath); it != textures_.end()) {
        pixels_ -= texelsOf(*it->second);
        textures_.erase(it);
    }
}

void TextureCache::remove(const Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            // Subtracted before the erase, which may destroy the picture `texture` points at.
            pixels_ -= texelsOf(*texture);
            textures_.erase(it);
            return;
        }
    }
}

size_t TextureCache::removeUnused() {
    return std::erase_if(textures_, [this](const auto& entry) {
        const bool unused = entry.second.use_count() == 1;
        // The entry still exists while the predicate runs, so its size can be read here.
        pixels_ -= unused ? texelsOf(*entry.second) : 0;
        return unused;
    });
}

void TextureCache::removeAll() {
    textures_.clear();
    pixels_ = 0;
    // A picture that failed before may warn once more after this.
    warned_.clear();
}

} // namespace engine
