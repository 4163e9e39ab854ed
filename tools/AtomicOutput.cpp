/*
 * Gives a file its final name by renaming a finished temporary one over it, and deletes the
 * temporary one if the object goes away without a successful commit. A writer fills and closes
 * tempPath() first, then calls commit(); writeFileAtomically does both for content held in memory.
 */
#include "AtomicOutput.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace velmora::tools {

namespace {
std::atomic<unsigned> nextTempNumber{0};
}

AtomicOutput::AtomicOutput(std::filesystem::path finalPath, const std::filesystem::path& scratchFolder)
    : finalPath_(std::move(finalPath)) {
    // The process id keeps apart builds that share a scratch folder, the atomic counter the
    // threads within one build.
    std::string name =
        std::to_string(::getpid()) + "-" + std::to_string(nextTempNumber++) + finalPath_.extension().string();
    tempPath_ = scratchFolder / name;
}

AtomicOutput::~AtomicOutput() {
    if (!committed_) {
        std::error_code ignored;
        std::filesystem::remove(tempPath_, ignored);
    }
}

std::string AtomicOutput::commit() {
    std::error_code error;
    if (!std::filesystem::is_regular_file(tempPath_, error)) {
        return "nothing was written";
    }
    std::filesystem::create_directories(finalPath_.parent_path(), error);
    if (error) {
        return "cannot create folder " + finalPath_.parent_path().string() + ": " + error.message();
    }
    std::filesystem::rename(tempPath_, finalPath_, error);
    if (error) {
        return "cannot move the finished file into place: " + error.message();
    }
    committed_ = true;
    return "";
}

std::string writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                                const std::filesystem::path& scratchFolder) {
    AtomicOutput output(path, scratchFolder);
    {
        std::ofstream out(output.tempPath(), std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Closing flushes the buffer, so a full disk shows up in the check below and not after the
        // rename.
        out.close();
        if (!out) {
            return "cannot write " + output.tempPath().string();
        }
    }
    return output.commit();
}

} // namespace velmora::tools
