// The asset manifest: one JSON object a line, one line an output file, in one file or a folder of
// files. It is both what the
// pipeline builds and the list the asset test checks, so every entry is validated strictly here.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace velmora::tools {

enum class AssetKind { Svg, Sound, Music, Voice, Copy };

const char* kindName(AssetKind kind);

struct ManifestEntry {
    std::string file; // the manifest file that lists it, as given or inside the given folder
    int line = 0;
    // The entry as normalised JSON (sorted keys, no spacing): what its stamp covers, so spacing or
    // key order can change without a rebuild.
    std::string canonical;
    std::string out; // relative to the asset folder
    AssetKind kind = AssetKind::Svg;
    std::string src; // relative to the source folder; empty for voices
    int width = 0;   // pictures only
    int height = 0;
    std::map<std::string, std::string> params; // template parameters of a picture
    std::string text;                          // what a voice says
    bool twin = false;                         // made by doubleSizeTwins()
};

struct Manifest {
    std::vector<ManifestEntry> entries;
    struct Error {
        std::string file;
        int line; // 0 when the file itself cannot be read
        std::string text;
    };
    // What is wrong with each bad line, in order; the other entries are still usable.
    std::vector<Error> errors;
};

// `path` is one manifest file or a folder of them: every "*.jsonl" inside, in name order, read as
// one manifest (an output may be made only once across all of them). A folder lets each part of
// the game keep its own list.
Manifest readManifest(const std::filesystem::path& path);

// Each picture of `entries` again at twice its size, under `folder` at the same relative path: the
// set the game loads on large or dense screens. Other kinds have no twin.
std::vector<ManifestEntry> doubleSizeTwins(const std::vector<ManifestEntry>& entries,
                                           const std::string& folder);

} // namespace velmora::tools
