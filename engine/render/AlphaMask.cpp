/*
 * Decodes a picture file into one alpha byte per pixel and answers whether a point falls on its
 * shape. The function of fills a process-wide map from path to mask, so later requests for a path
 * share the first result; covers then only reads the finished mask.
 */
#include "engine/render/AlphaMask.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileService.h"

#include <SDL.h>
#include <cmath>
#include <unordered_map>

namespace engine {

std::shared_ptr<const AlphaMask> AlphaMask::of(const std::string& relativePath) {
    // Never destroyed, like the texture cache; a mask that could not be read stays empty, so its
    // warning is given once.
    static auto* masks = new std::unordered_map<std::string, std::shared_ptr<const AlphaMask>>;
    if (auto it = masks->find(relativePath); it != masks->end()) {
        return it->second;
    }
    auto mask = std::make_shared<AlphaMask>();
    // Stored before decoding, so the early return below leaves the empty mask in the map.
    masks->emplace(relativePath, mask);
    const std::string full = FileService::shared().fullPathForAsset(relativePath);
    std::string error = "picture path '" + relativePath + "' is not allowed";
    SDL_Surface* decoded = full.empty() ? nullptr : Texture::decodeFile(full, error);
    SDL_Surface* rgba = nullptr;
    if (decoded) {
        rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        error = rgba ? "" : SDL_GetError();
        SDL_FreeSurface(decoded);
    }
    if (!rgba) {
        Log::warning(
            format("no shape for picture '%s' (%s); it covers nothing", relativePath.c_str(), error.c_str()));
        return mask;
    }
    mask->width_ = rgba->w;
    mask->height_ = rgba->h;
    mask->alpha_.resize(size_t(rgba->w) * size_t(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // The pitch can exceed width * 4 when SDL pads the rows.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            mask->alpha_[size_t(y) * size_t(rgba->w) + size_t(x)] = row[x * 4 + 3];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return mask;
}

bool AlphaMask::covers(Vec2 point, uint8_t least) const {
    // Floored first, so -0.3 becomes -1 and is refused where a cast would give 0; the negated test
    // below also refuses NaN.
    const float x = std::floor(point.x), y = std::floor(point.y);
    if (!(x >= 0 && y >= 0 && x < float(width_) && y < float(height_))) {
        return false;
    }
    // With a height of 10, y 0 reads row 9.
    const size_t row = size_t(height_ - 1 - int(y)); // the file's rows run top down
    return alpha_[row * size_t(width_) + size_t(x)] >= least;
}

} // namespace engine
