/*
 * Turns a family name and point size into a white text texture. A request runs from family to font
 * file, then to an open font, then to a rendered surface that is copied into a texture. The file
 * and font steps are remembered, failures included, while the text itself is rendered anew on each
 * call. SDL_ttf starts on the first font that needs it, and the shipped font list is read on the
 * first plain family name. clear() resets these tables together, so the next request resolves from
 * scratch.
 */
#include "engine/ui/FontCache.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileService.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>
#ifdef VELMORA_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

namespace {

bool endsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    // The size test comes first because the subtraction is unsigned and would wrap for a name
    // shorter than the tail. The comparison is case-sensitive, so "A.TTF" counts as a family name,
    // not a path.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

#ifdef VELMORA_FONTCONFIG
std::string matchFamily(const std::string& family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) {
        return {};
    }
    // FcFontMatch expects both substitutions first: the configuration's rules, then defaults for
    // whatever the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        // The path points into memory owned by the match, so it is copied before the match is
        // destroyed.
        file = reinterpret_cast<const char*>(path);
    }
    if (match) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}
#endif

} // namespace

FontCache& FontCache::shared() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    clear();
#ifdef VELMORA_FONTCONFIG
    // Fontconfig keeps its configuration until told to let go; only labels use it here.
    if (usedFontconfig_) {
        FcFini();
    }
#endif
}

// An empty result is cached too, so a font that appears later goes unnoticed until clear(). A name
// ending in .ttf or .otf whose asset is missing stays empty and never falls through to the family
// lookups.
std::string FontCache::resolve(const std::string& family) {
    auto it = files_.find(family);
    if (it != files_.end()) {
        return it->second;
    }
    std::string file;
    if (endsWith(family, ".ttf") || endsWith(family, ".otf")) {
        if (FileService::shared().assetExists(family)) {
            // The condition below assigns the shipped font to file, and its branch runs only when
            // there was none. In a build without fontconfig that branch does nothing and the
            // result stays empty.
            file = FileService::shared().fullPathForAsset(family);
        }
    } else if (file = shippedFont(family); file.empty()) {
#ifdef VELMORA_FONTCONFIG
        usedFontconfig_ = true;
        file = matchFamily(family);
#endif
    }
    files_.emplace(family, file);
    return file;
}

std::string FontCache::shippedFont(const std::string& family) {
    if (!shippedLoaded_) {
        // Set before the read, so a missing or malformed list is tried, and warned about, once
        // rather than for each family.
        shippedLoaded_ = true;
        const std::string list = "fonts/families.json";
        std::string bytes, error;
        if (!FileService::shared().assetExists(list)) {
            return {};
        }
        if (!FileService::shared().readAsset(list, bytes, error)) {
            Log::warning("fonts: " + error);
            return {};
        }
        // With exceptions turned off, bad JSON yields a discarded value, which the object test
        // below rejects.
        const auto json = nlohmann::json::parse(bytes, nullptr, false);
        if (!json.is_object()) {
            Log::warning("fonts: " + list + " is not a JSON object of family names and font files");
            return {};
        }
        for (const auto& [name, file] : json.items()) {
            // A font file beside the list, never a path that leaves its folder.
            if (file.is_string() && !file.get<std::string>().empty() &&
                file.get<std::string>().find('/') == std::string::npos) {
                shipped_.emplace(name, "fonts/" + file.get<std::string>());
            }
        }
    }
    const auto it = shipped_.find(family);
    // Names must match exactly, style suffix included. A listed font whose file is missing counts
    // as not shipped, which lets resolve() go on to fontconfig.
    if (it == shipped_.end() || !FileService::shared().assetExists(it->second)) {
        return {};
    }
    return FileService::shared().fullPathForAsset(it->second);
}

_TTF_Font* FontCache::open(const std::string& family, int pointSize) {
    const std::string file = resolve(family);
    // Keyed by file rather than family, so two families that resolve to the same file share one
    // open font per size.
    const auto key = std::make_pair(file, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* font = nullptr;
    std::string problem;
    if (file.empty()) {
        problem = "no font file matches it";
    } else if (!TTF_WasInit() && TTF_Init() != 0) {
        problem = std::string("SDL_ttf cannot start: ") + TTF_GetError();
    } else if (!(font = TTF_OpenFont(file.c_str(), pointSize))) {
        problem = "cannot open '" + file + "': " + TTF_GetError();
    }
    // Warnings are counted per family, not per size: a family that fails at 12 and then at 20
    // points is reported once.
    if (!font && !warned_[family]) {
        warned_[family] = true;
        Log::warning(format("font '%s' at %d pt: %s; its labels show nothing", family.c_str(), pointSize,
                            problem.c_str()));
    }
    // A font that failed stays null in the cache, so it is not retried every frame.
    fonts_.emplace(key, font);
    return font;
}

std::shared_ptr<Texture> FontCache::renderText(const std::string& family, int pointSize,
                                               const std::string& text) {
    if (text.empty() || pointSize <= 0) {
        return nullptr;
    }
    TTF_Font* font = open(family, pointSize);
    if (!font) {
        return nullptr;
    }
    const SDL_Color white{255, 255, 255, 255};
    // Wrap length 0 breaks lines at '\n' only.
    SDL_Surface* surface = text.find('\n') == std::string::npos
                               ? TTF_RenderUTF8_Blended(font, text.c_str(), white)
                               : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
    if (!surface) {
        Log::warning(
            format("cannot draw text '%s' in '%s': %s", text.c_str(), family.c_str(), TTF_GetError()));
        return nullptr;
    }
    auto texture = Texture::createFromSurface(surface);
    // The surface belongs to this function and is released whether or not a texture came back.
    SDL_FreeSurface(surface);
    return texture;
}

int FontCache::lineHeight(const std::string& family, int pointSize) {
    TTF_Font* font = pointSize > 0 ? open(family, pointSize) : nullptr;
    return font ? TTF_FontHeight(font) : 0;
}

void FontCache::clear() {
    // After TTF_Quit the fonts are gone with the library.
    const bool live = TTF_WasInit() > 0;
    for (auto& [key, font] : fonts_) {
        if (font && live) {
            TTF_CloseFont(font);
        }
    }
    fonts_.clear();
    files_.clear();
    warned_.clear();
    shipped_.clear();
    // Must be reset along with shipped_, or the emptied table would pass for a loaded one.
    // usedFontconfig_ is left alone because the destructor reads it after calling clear().
    shippedLoaded_ = false;
}

} // namespace engine
