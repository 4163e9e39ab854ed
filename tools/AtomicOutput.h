// A file being made: it is written under a temporary name in the pipeline's own scratch folder
// and only renamed to its final path once complete, so an interrupted build never leaves a
// half-written file where the game (or the next build) would take it for a finished one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::tools {

class AtomicOutput {
public:
    // The scratch folder must be on the same file system as the final path (rename, not copy).
    AtomicOutput(std::filesystem::path finalPath, const std::filesystem::path& scratchFolder);
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    // Where the writer puts the content; it keeps the final extension, for writers that go by it.
    const std::filesystem::path& tempPath() const { return tempPath_; }
    // Moves the finished temporary file into place; "" on success or what went wrong.
    std::string commit();

private:
    std::filesystem::path finalPath_;
    std::filesystem::path tempPath_;
    bool committed_ = false;
};

// Writes the whole content to the path through an AtomicOutput; "" on success or an error.
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                                const std::filesystem::path& scratchFolder);

} // namespace velmora::tools
