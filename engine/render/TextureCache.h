// The pictures loaded so far, by relative asset path, so a picture shown many times is loaded
// once. Dropping one picture or all of them only forgets the cache's reference: a sprite that
// still shows a dropped picture keeps it alive, and the next request loads the file afresh.
//
// The pictures held at once have a budget of pixels (every shipped picture together is 55
// million): past it, pictures nothing shows any more are dropped first, and a picture that still
// does not fit is refused with one warning.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Texture;

class TextureCache {
public:
    static TextureCache& shared();

    // Pictures made at twice the design size live under this folder of the asset root, at the
    // same relative paths as their 1x twins.
    static constexpr const char* kDoubleFolder = "@2x/";

    // Which set to load, asked on every request: 2 loads a picture's 2x twin where one exists
    // (drawn at its 1x size), anything else the 1x set. Without a rule, always the 1x set.
    void setScaleRule(std::function<int()> rule) { scaleRule_ = std::move(rule); }
    int pictureScale() const;
    // The file to load for `relativePath` at the current scale and its texels per point; empty
    // when the path is not allowed. The 1x file when no 2x twin exists.
    std::string fileFor(const std::string& relativePath, int& scale) const;

    // The picture at `relativePath` (resolved through FileService), loaded on first use. Null when
    // it cannot be loaded; one warning line naming the path is logged the first time.
    std::shared_ptr<Texture> get(const std::string& relativePath);
    bool contains(const std::string& relativePath) const;
    // Takes a picture loaded elsewhere (decoded ahead) for `relativePath`, unless one is held.
    void adopt(const std::string& relativePath, std::shared_ptr<Texture> texture);
    size_t size() const { return textures_.size(); }
    std::vector<std::string> paths() const;
    // The paths of the pictures whose pixels were decoded (not those still waiting, DecodeLater).
    std::vector<std::string> decodedPaths() const;

    // While one is alive, a picture first asked for is opened from its header only and decoded
    // when first drawn (Texture::openFromFile): for what a scene builds hidden, to show later.
    class DecodeLater {
    public:
        DecodeLater() { ++shared().decodeLater_; }
        ~DecodeLater() { --shared().decodeLater_; }
        DecodeLater(const DecodeLater&) = delete;
        DecodeLater& operator=(const DecodeLater&) = delete;
    };

    static constexpr int64_t kPixelBudget = int64_t(128) << 20;
    // Pixels of the pictures held now.
    int64_t pixels() const { return pixels_; }
    // Another budget (tests); kPixelBudget by default.
    void setPixelBudget(int64_t pixels) { budget_ = pixels; }

    void remove(const std::string& relativePath);
    void remove(const Texture* texture);
    void removeAll();
    // Forgets the pictures nothing but the cache holds (none is shown any more); returns how many.
    size_t removeUnused();

private:
    // Drops pictures only the cache holds until `needed` more pixels fit; false when they do not.
    bool makeRoom(int64_t needed);

    std::function<int()> scaleRule_;
    int loadedScale_ = 1; // the scale the held pictures were loaded for
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    std::unordered_set<std::string> warned_;
    int64_t pixels_ = 0;
    int64_t budget_ = kPixelBudget;
    int decodeLater_ = 0;
};

} // namespace engine
