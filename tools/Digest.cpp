/*
 * Feeds pieces into a running GLib checksum. addFile() reads the whole file before handing it to
 * add(), so a file counts exactly like a string with the same bytes, and a failed read leaves the
 * checksum as it was.
 */
#include "Digest.h"

#include <fstream>
#include <glib.h>
#include <iterator>

namespace velmora::tools {

Digest::Digest() : checksum_(g_checksum_new(G_CHECKSUM_SHA256)) {}

Digest::~Digest() {
    g_checksum_free(checksum_);
}

void Digest::add(std::string_view piece) {
    // "ab" then "c" is hashed as 2:ab1:c, while "a" then "bc" becomes 1:a2:bc.
    std::string length = std::to_string(piece.size()) + ":";
    g_checksum_update(checksum_, reinterpret_cast<const guchar*>(length.data()),
                      static_cast<gssize>(length.size()));
    g_checksum_update(checksum_, reinterpret_cast<const guchar*>(piece.data()),
                      static_cast<gssize>(piece.size()));
}

bool Digest::addFile(const std::filesystem::path& file) {
    std::string content;
    if (!readWholeFile(file, content)) {
        return false;
    }
    add(content);
    return true;
}

std::string Digest::hex() {
    // GLib keeps ownership of the returned text; the std::string made here is a copy that outlives
    // the checksum.
    return g_checksum_get_string(checksum_);
}

bool readWholeFile(const std::filesystem::path& file, std::string& content) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace velmora::tools
