// A property list written by hand as text in assets/ and delivered as it is: the copy only
// goes ahead when the file parses, so a typo fails the build instead of the game's start-up.
#pragma once

#include <filesystem>
#include <string>

namespace velmora::tools {

// Checks the source parses as a property list with a dictionary or array at its root, then
// writes its bytes to out; "" on success or what is wrong.
std::string copyPropertyList(const std::filesystem::path& source, const std::filesystem::path& out);

} // namespace velmora::tools
