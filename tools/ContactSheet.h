// Contact sheets: one PNG per top folder of the asset folder showing every picture of the
// manifest there, scaled into a cell on a checkerboard with its name and pixel size under it,
// so whoever draws the art can look at a whole folder at once.
#pragma once

#include "Manifest.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace velmora::tools {

struct ContactFolders {
    std::filesystem::path assets;  // where the pictures were built
    std::filesystem::path contact; // where sheets and composites go
    std::filesystem::path stamps;  // stamps of the sheets and composites
    std::filesystem::path scratch; // temporary files, same file system as contact
};

struct ContactReport {
    int written = 0;
    int upToDate = 0;
    std::vector<std::string> failures;
    // Composites waiting for a picture the manifest does not (yet) make: told, but the game's
    // assets are fine, so the build goes on.
    std::vector<std::string> warnings;
};

// The sheet name a picture goes on: its top folder, or "root" for files at the top.
std::string sheetNameFor(const std::string& out);

// Rewrites only the sheets whose pictures changed (their stamps, from the build, say so); a
// picture without a stamp failed to build and shows as a red cell.
ContactReport writeContactSheets(const std::vector<ManifestEntry>& entries,
                                 const std::map<std::string, std::string>& pictureStamps,
                                 const ContactFolders& folders, const std::string& toolDigest, unsigned jobs);

// Grey and white squares, the usual backdrop that shows transparency.
void paintCheckerboard(cairo_t* cr, double x, double y, double width, double height);

} // namespace velmora::tools
