/*
 * Reads the source once, parses it only as a test and writes the very bytes it read, so layout and
 * comments survive. All refusals come before the output is opened, which leaves an earlier copy
 * untouched.
 */
#include "PropertyListCopy.h"

#include "Digest.h"

#include <fstream>
#include <plist/plist.h>

namespace velmora::tools {

std::string copyPropertyList(const std::filesystem::path& source, const std::filesystem::path& out) {
    std::string content;
    if (!readWholeFile(source, content)) {
        return "cannot read " + source.string();
    }
    // The parser takes a 32-bit length, which the cast below would otherwise cut short.
    if (content.empty() || content.size() > UINT32_MAX) {
        return source.filename().string() + " is empty or too large to be a property list";
    }
    plist_t root = nullptr;
    plist_from_memory(content.data(), static_cast<uint32_t>(content.size()), &root);
    if (!root) {
        return source.filename().string() + " does not parse as a property list";
    }
    plist_type type = plist_get_node_type(root);
    plist_free(root);
    if (type != PLIST_DICT && type != PLIST_ARRAY) {
        return source.filename().string() + " must hold a dictionary or an array at its root";
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes, so a late write error shows in the test below.
    file.close();
    return file ? "" : "cannot write " + out.string();
}

} // namespace velmora::tools
