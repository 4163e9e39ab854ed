// Builds the manifest's outputs into the asset folder, in parallel and incrementally: beside
// every output it keeps a stamp, the digest of the tool, the entry and its source bytes, and an
// output whose stamp still matches is left as it is. Outputs the manifest no longer names are
// never touched.
#pragma once

#include "Manifest.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace velmora::tools {

struct PipelineFolders {
    std::filesystem::path source;  // assets/ in the repository
    std::filesystem::path out;     // the game's asset folder
    std::filesystem::path stamps;  // one stamp per output, mirroring the output paths
    std::filesystem::path scratch; // temporary files, on the same file system as out
};

struct BuildReport {
    int built = 0;
    int upToDate = 0;
    struct Failure {
        std::string file; // the manifest file
        int line;         // of that file
        std::string text; // "out path: why"
    };
    std::vector<Failure> failures; // in manifest order
    // The stamp of every output that is now current, by output path: what later steps (the
    // contact sheets) use to tell whether a picture changed.
    std::map<std::string, std::string> stamps;
};

class AssetBuilder {
public:
    // toolDigest identifies the running tool, so a changed tool rebuilds everything it made.
    AssetBuilder(PipelineFolders folders, std::string toolDigest, unsigned jobs, bool verbose);

    // Builds every entry whose stamp is stale or whose output is missing; a failing entry does
    // not stop the others.
    BuildReport build(const std::vector<ManifestEntry>& entries);

private:
    struct Outcome {
        bool built = false;
        std::string error;
        std::string stamp;
    };
    Outcome buildEntry(const ManifestEntry& entry);
    std::string makeOutput(const ManifestEntry& entry, const std::string& svgText,
                           const std::filesystem::path& temp);
    void say(const std::string& line);

    PipelineFolders folders_;
    std::string toolDigest_;
    unsigned jobs_;
    bool verbose_;
};

// How many builds can usefully run at once: the processors this process may run on (so
// "taskset -c 0,1" means two), never fewer than one.
unsigned availableProcessors();

} // namespace velmora::tools
