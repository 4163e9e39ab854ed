// The pictures loaded so far, by relative asset path, so a picture shown many times is loaded
// once. Dropping one picture or all of them only forgets the cache's reference: a sprite that
// still shows a dropped picture keeps it alive, and the next request loads the file afresh.
#pragma once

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

    void remove(const std::string& relativePath);
    void remove(const Texture* texture);
    void removeAll();
    // Forgets the pictures nothing but the cache holds (none is shown any more); returns how many.
    size_t removeUnused();

private:
    std::function<int()> scaleRule_;
    int loadedScale_ = 1; // the scale the held pictures were loaded for
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    std::unordered_set<std::string> warned_;
};

} // namespace engine
