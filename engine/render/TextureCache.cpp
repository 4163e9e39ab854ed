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

std::shared_ptr<Texture> TextureCache::get(const std::string& relativePath) {
    if (auto it = textures_.find(relativePath); it != textures_.end()) {
        return it->second;
    }
    const std::string full = FileService::shared().fullPathForAsset(relativePath);
    std::string error;
    std::shared_ptr<Texture> texture;
    if (full.empty()) {
        error = "picture path '" + relativePath + "' is not allowed";
    } else {
        texture = decodeLater_ > 0 ? Texture::openFromFile(full, error) : Texture::loadFromFile(full, error);
    }
    const int64_t size = texture ? int64_t(texture->width()) * texture->height() : 0;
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
    for (auto it = textures_.begin(); pixels_ + needed > budget_ && it != textures_.end();) {
        if (it->second.use_count() == 1) {
            pixels_ -= int64_t(it->second->width()) * it->second->height();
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
        pixels_ -= int64_t(it->second->width()) * it->second->height();
        textures_.erase(it);
    }
}

void TextureCache::remove(const Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            pixels_ -= int64_t(texture->width()) * texture->height();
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
    pixels_ = 0;
    warned_.clear();
}

} // namespace engine
