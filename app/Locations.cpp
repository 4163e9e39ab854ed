/*
 * Finds the game's files by trying places in a fixed order and taking the first that holds the
 * expected file. An empty path in the result means that none did.
 */
#include "app/Locations.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace app {

namespace {

// A file every build of the assets holds, so a stale or unrelated folder is not taken.
constexpr const char* kAssetMarker = "MakeupData.plist";

bool isFile(const fs::path& path) {
    // The error_code form answers false where the other would throw.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string normal(const fs::path& path) {
    // Works on the text alone: "bin/../share" becomes "share" without following links.
    return path.lexically_normal().string();
}

Found firstOf(const std::vector<fs::path>& candidates, const char* marker) {
    Found found;
    for (const fs::path& candidate : candidates) {
        const std::string shown = normal(candidate);
        found.tried.push_back(shown);
        // The loop goes on after a match, so tried lists every candidate.
        if (found.path.empty() && isFile(marker ? candidate / marker : candidate)) {
            found.path = shown;
        }
    }
    return found;
}

} // namespace

std::string executableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) {
        return {};
    }
    std::string folder = base;
    // SDL allocated the text, so it is copied first and then freed with SDL's own call.
    SDL_free(base);
    return folder;
}

// An installed copy wins over the environment's folder, which wins over the build's.
Found findAssetFolder(const std::string& exeFolder, const char* envFolder) {
    std::vector<fs::path> candidates;
    if (!exeFolder.empty()) {
        candidates.push_back(fs::path(exeFolder) / VELMORA_INSTALLED_ASSETS);
    }
    if (envFolder && *envFolder) {
        candidates.push_back(envFolder);
    }
    if (!exeFolder.empty()) {
        candidates.push_back(fs::path(exeFolder) / VELMORA_BUILD_ASSETS);
    }
    return firstOf(candidates, kAssetMarker);
}

Found findPrivacyNotice(const std::string& exeFolder) {
    if (exeFolder.empty()) {
        return {};
    }
    return firstOf({fs::path(exeFolder) / VELMORA_INSTALLED_DOCS / "privacy.md",
                    fs::path(exeFolder) / VELMORA_SOURCE_DOCS / "privacy.md"},
                   nullptr);
}

} // namespace app
