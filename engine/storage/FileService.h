// Where the game's files live: the read-only asset root that relative asset paths are resolved
// against, and the writable directory for the settings store, saved pictures and logs. Relative
// paths may not climb out of the asset root, so a data file can never point the game at arbitrary
// files.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <system_error>

namespace engine {

class FileService {
public:
    // Starts on no asset root (the program sets the one it found) and, until one is set, a private
    // folder under the system's temporary directory (see privateTemporaryFolder).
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

    // Reads a regular file into `bytes`; false with an error naming the path and the reason (also
    // when it holds more than `maxBytes`, found without reading further).
    static bool readFile(const std::string& path, std::string& bytes, std::string& error,
                         size_t maxBytes = kMaxFileBytes);
    // Opens a regular file for reading, or null with `error`: a named pipe, a device or a folder
    // in a file's place is refused without waiting on it.
    static std::FILE* openRegularFile(const std::string& path, std::string& error);

    // Writes `bytes` as `path` whole or not at all: into a new file of its own beside it (never
    // through a link), every write, the flush to disk and the close checked, then renamed into
    // place. With `replace` false an existing `path` is left alone and the call fails with EEXIST
    // in `ec`. False with `error` naming the path and the reason; nothing half-written stays.
    static bool writeFileWhole(const std::string& path, const std::string& bytes, bool replace,
                               std::string& error, std::error_code& ec);

    // A folder named `name`-<uid> in the system's temporary directory, the user's alone: used
    // when it is a real folder (not a link) owned by the user with mode 0700, else a new one
    // `name`-<uid>-XXXXXX is made. With `fresh` a new one is always made. Empty with `error`
    // when none can be made.
    static std::string privateTemporaryFolder(const std::string& name, bool fresh, std::string& error);

private:
    // Empty when `relative` is allowed, else why it is not.
    static std::string refusalReason(const std::string& relative);

    std::string assetRoot_;
    std::string writableDirectory_;
    bool fallback_ = true; // the temporary folder, never set by the caller
};

} // namespace engine
