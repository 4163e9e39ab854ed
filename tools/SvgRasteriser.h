// Turns SVG text into a PNG of an exact pixel size: the drawing's viewBox is scaled onto the
// whole picture, so art drawn with viewBox="0 0 W H" lands one unit to one pixel.
#pragma once

#include <filesystem>
#include <string>

namespace velmora::tools {

struct RasterResult {
    std::string error;  // "" on success
    bool blank = false; // every pixel came out fully transparent
};

// baseFile is the SVG's own path, against which its relative references resolve.
RasterResult rasteriseSvg(const std::string& svgText, const std::filesystem::path& baseFile, int width,
                          int height, const std::filesystem::path& pngOut);

} // namespace velmora::tools
