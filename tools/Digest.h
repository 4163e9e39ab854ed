// A SHA-256 digest built up from pieces of text and files: what the pipeline stores beside
// every output to tell whether its inputs changed since it was made.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

typedef struct _GChecksum GChecksum;

namespace velmora::tools {

class Digest {
public:
    Digest();
    ~Digest();
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    // Each piece is length-prefixed, so ("ab", "c") and ("a", "bc") never give the same digest.
    void add(std::string_view piece);
    // Adds the file's bytes; false (and nothing added) when it cannot be read.
    bool addFile(const std::filesystem::path& file);
    // The digest as lowercase hex; the digest cannot take more pieces afterwards.
    std::string hex();

private:
    GChecksum* checksum_;
};

// The whole content of a file, or false when it cannot be read.
bool readWholeFile(const std::filesystem::path& file, std::string& content);

} // namespace velmora::tools
