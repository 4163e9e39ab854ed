#include "engine/render/TextureCache.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileService.h"

#include <SDL.h>

namespace engine {

TextureCache& TextureCache::shared() {
    // Never destroyed: textures must not be released after the renderer at exit.
    static auto* cache = new TextureCache;
    return *cache;
}

int TextureCache::pictureScale() const {
    return scaleRule_ && scaleRule_() == 2 ? 2 : 1;
}

std::string TextureCache::fileFor(const std::string& relativePath, int& scale) const {
    scale = 1;
    const FileService& files = FileService::shared();
    if (pictureScale() == 2 && files.assetExists(kDoubleFolder + relativePath)) {
        scale = 2;
        return files.fullPathForAsset(kDoubleFolder + relativePath);
    }
    return files.fullPathForAsset(relativePath);
}

std::shared_ptr<Texture> TextureCache::get(const std::string& relativePath) {
    // A frame that changed sides of the threshold loads the other set from now on; sprites keep
    // what they show.
    if (const int scale = pictureScale(); scale != loadedScale_) {
        textures_.clear();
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
        texture = Texture::loadFromFile(full, error);
    }
    if (texture && !texture->setScale(scale)) {
        // A 2x file of odd size is not a twin; the 1x file is.
        texture = Texture::loadFromFile(FileService::shared().fullPathForAsset(relativePath), error);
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
    return texture;
}

bool TextureCache::contains(const std::string& relativePath) const {
    return textures_.count(relativePath) != 0;
}

void TextureCache::adopt(const std::string& relativePath, std::shared_ptr<Texture> texture) {
    if (!texture || textures_.count(relativePath) != 0) {
        return;
    }
    texture->setPath(relativePath);
    textures_.emplace(relativePath, std::move(texture));
}

std::vector<std::string> TextureCache::paths() const {
    std::vector<std::string> out;
    for (const auto& [path, texture] : textures_) {
        out.push_back(path);
    }
    return out;
}

void TextureCache::remove(const std::string& relativePath) {
    textures_.erase(relativePath);
}

void TextureCache::remove(const Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

size_t TextureCache::removeUnused() {
    return std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::removeAll() {
    textures_.clear();
    warned_.clear();
}

} // namespace engine
