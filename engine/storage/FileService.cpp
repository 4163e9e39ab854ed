#include "engine/storage/FileService.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string defaultWritableDirectory() {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) {
        temp = "/tmp";
    }
    // One a user: a shared temporary folder must not hand one user's files to another.
    return (temp / ("velmora-" + std::to_string(::getuid()))).string();
}

} // namespace

FileService::FileService() : writableDirectory_(defaultWritableDirectory()) {}

FileService& FileService::shared() {
    static FileService service;
    return service;
}

void FileService::setAssetRoot(const std::string& path) {
    assetRoot_ = path;
}

bool FileService::setWritableDirectory(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "writable directory: empty path";
        return false;
    }
    std::error_code ec;
    createPrivateDirectories(path, ec);
    if (ec || !fs::is_directory(path, ec)) {
        error = "writable directory " + path + ": cannot create it (" +
                (ec ? ec.message() : std::string("a file of that name is in the way")) + ")";
        return false;
    }
    writableDirectory_ = path;
    return true;
}

std::string FileService::writableDirectory() {
    std::error_code ec;
    // A failure here shows up at the first write, which names the path.
    createPrivateDirectories(writableDirectory_, ec);
    return writableDirectory_;
}

std::string FileService::refusalReason(const std::string& relative) {
    if (relative.empty()) {
        return "empty asset path";
    }
    const fs::path path(relative);
    if (path.is_absolute() || path.has_root_name()) {
        return "asset path is absolute";
    }
    // Lexical on purpose: "a/../b" stays inside and is fine, "../x" and "a/../../x" leave.
    const fs::path normal = path.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
        return "asset path climbs out of the asset folder";
    }
    return {};
}

std::string FileService::fullPathForAsset(const std::string& relative) const {
    if (!refusalReason(relative).empty()) {
        return {};
    }
    return (fs::path(assetRoot_) / relative).string();
}

bool FileService::readAsset(const std::string& relative, std::string& bytes, std::string& error,
                            size_t maxBytes) const {
    const std::string reason = refusalReason(relative);
    if (!reason.empty()) {
        error = "\"" + relative + "\": " + reason;
        return false;
    }
    return readFile(fullPathForAsset(relative), bytes, error, maxBytes);
}

bool FileService::assetExists(const std::string& relative) const {
    const std::string full = fullPathForAsset(relative);
    std::error_code ec;
    return !full.empty() && fs::is_regular_file(full, ec);
}

bool FileService::createPrivateDirectories(const std::string& path, std::error_code& ec) {
    ec.clear();
    fs::path sofar;
    for (const fs::path& part : fs::path(path)) {
        sofar /= part;
        if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) {
            ec = std::error_code(errno, std::generic_category());
            return false;
        }
    }
    return fs::is_directory(path, ec);
}

bool FileService::readFile(const std::string& path, std::string& bytes, std::string& error, size_t maxBytes) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = path + ": is a directory, not a file";
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = path + ": cannot open (" + std::strerror(errno) + ")";
        return false;
    }
    std::string content;
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        if (got > maxBytes - content.size()) {
            error = path + ": too large (more than " + std::to_string(maxBytes) + " bytes)";
            return false;
        }
        content.append(buffer, got);
    }
    if (std::ferror(file.get())) {
        error = path + ": read failed (" + std::strerror(errno) + ")";
        return false;
    }
    bytes = std::move(content);
    return true;
}

} // namespace engine
