// An SVG source that may be a template: every {{name}} in it stands for a parameter of the
// manifest entry, so one drawing makes a whole family (colours, numbered variants).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace velmora::tools {

// The text with every {{name}} replaced by params[name]; on an unknown name or an unclosed
// "{{", error names the parameter (the caller adds the file) and the result is empty.
std::string fillTemplate(const std::string& text, const std::map<std::string, std::string>& params,
                         std::string& error);

// Other files an SVG draws in through href (other SVGs or their symbols), found recursively
// and resolved against the referring file's folder, so a change in any of them rebuilds the
// pictures that use them. A reference that is not there sets error.
std::vector<std::filesystem::path> svgReferences(const std::string& svgText,
                                                 const std::filesystem::path& svgFile, std::string& error);

} // namespace velmora::tools
