// Where the game's files live: the read-only asset root that relative asset paths are resolved
// against, and the writable directory for the settings store, saved pictures and logs. Relative
// paths may not climb out of the asset root, so a data file can never point the game at arbitrary
// files.
#pragma once

#include <cstddef>
#include <string>
#include <system_error>

namespace engine {

class FileService {
public:
    // Starts on no asset root (the program sets the one it found) and a folder under the system's
    // temporary directory.
    FileService();

    // The process-wide service the game reads its assets through.
    static FileService& shared();

    void setAssetRoot(const std::string& path);
    const std::string& assetRoot() const { return assetRoot_; }

    // Creates the directory (and its parents) when missing; false with `error` set when it cannot.
    bool setWritableDirectory(const std::string& path, std::string& error);
    // Created on first use when it was never set or has gone missing since.
    std::string writableDirectory();

    // The asset root joined with `relative`, or an empty string when the path is refused
    // (empty, absolute, or climbing out of the root with "..").
    std::string fullPathForAsset(const std::string& relative) const;
    // Files the game reads whole are small; anything larger than this is refused unread.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    // Reads a whole asset; false with an error naming the path when refused, missing, unreadable
    // or larger than `maxBytes`.
    bool readAsset(const std::string& relative, std::string& bytes, std::string& error,
                   size_t maxBytes = kMaxFileBytes) const;
    // True for an existing regular file under the root.
    bool assetExists(const std::string& relative) const;

    // Creates the folders of `path` that are missing, each private to the user (mode 0700: the
    // user's settings and saved pictures are nobody else's); existing ones are left as they are.
    static bool createPrivateDirectories(const std::string& path, std::error_code& ec);

    // Reads any file into `bytes`; false with an error naming the path and the reason (also when
    // it holds more than `maxBytes`, found without reading further).
    static bool readFile(const std::string& path, std::string& bytes, std::string& error,
                         size_t maxBytes = kMaxFileBytes);

private:
    // Empty when `relative` is allowed, else why it is not.
    static std::string refusalReason(const std::string& relative);

    std::string assetRoot_;
    std::string writableDirectory_;
};

} // namespace engine
