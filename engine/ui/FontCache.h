// The fonts text labels are drawn in, asked for by family name: a family resolves to the font file
// the game's data ships for it ("fonts/families.json", the web page's fonts, where there is no
// fontconfig), else through fontconfig, so a family that is not installed ("Arial") still finds
// its closest metric-compatible match. Every (file, size) is opened once and kept until clear().
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

struct _TTF_Font; // SDL_ttf's own tag for TTF_Font

namespace engine {

class Texture;

class FontCache {
public:
    static FontCache& shared();
    ~FontCache();

    // The font file for `family`, written in fontconfig's pattern syntax ("Quicksand:bold"); a
    // path ending in .ttf or .otf is taken as an asset path. Empty when nothing matches.
    std::string resolve(const std::string& family);

    // `text` (UTF-8, lines split at '\n') in white at `pointSize` (one point a pixel), or null
    // when it is empty or no font can be opened (one warning line the first time for the font).
    std::shared_ptr<Texture> renderText(const std::string& family, int pointSize, const std::string& text);
    // Height of one line of the font, 0 when it cannot be opened.
    int lineHeight(const std::string& family, int pointSize);

    // Closes every open font.
    void clear();

private:
    FontCache() = default;
    // The font the game's data ships for `family` ("fonts/families.json" names a file beside it for
    // each family), as a full path; empty when it ships none.
    std::string shippedFont(const std::string& family);
    // The open font, null after a warning when it cannot be opened.
    _TTF_Font* open(const std::string& family, int pointSize);

    std::map<std::string, std::string> files_;                // family -> file
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_; // (file, size)
    std::map<std::string, bool> warned_;
    std::map<std::string, std::string> shipped_; // family -> asset path, from fonts/families.json
    bool shippedLoaded_ = false;
    bool usedFontconfig_ = false;
};

} // namespace engine
