// Where the game's files are. What it reads (its assets and privacy notice) is found from where
// its own executable is, so an installed or unpacked copy works wherever it was put: beside the
// executable as installed first, then the folder $VELMORA_ASSET_DIR names, then the build tree's
// (a developer's build). The paths compiled in are relative to the executable's folder, never
// absolute. What it writes for the player goes into the XDG base folders.
#pragma once

#include <string>
#include <vector>

namespace app {

// The reverse-DNS id of the launcher, the metainfo, the icon and the window class.
inline constexpr const char* kAppId = "org.velmora.Bride";

// The folder of the running executable, with a trailing slash ("" when it cannot be told).
std::string executableFolder();

struct Found {
    std::string path;               // empty when nothing was found
    std::vector<std::string> tried; // every place looked at, in order
};

// The first asset folder (one that holds the game's own data) among the installed one beside
// `exeFolder`, `envFolder` ($VELMORA_ASSET_DIR; null or empty: not set) and the build tree's.
Found findAssetFolder(const std::string& exeFolder, const char* envFolder);
// The privacy notice: installed beside `exeFolder`, else the source tree's.
Found findPrivacyNotice(const std::string& exeFolder);

} // namespace app
