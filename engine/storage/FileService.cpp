/*
 * Finds, reads and writes files for the engine. Asset paths pass refusalReason() before they are
 * joined to the asset root, and reading goes through openRegularFile(), which turns away
 * directories, pipes and devices. The writable directory is either the one the caller set or, in
 * fallback, a temporary folder private to this user. writeFileWhole() finishes a file under a
 * temporary name before giving it the real one.
 */
#include "engine/storage/FileService.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kFallbackName = "velmora";

fs::path temporaryDirectory() {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : temp;
}

// A folder someone else made (or a link) in a shared temporary directory could hand the user's
// files to them, or turn a write into one through their link.
bool isOwnPrivateFolder(const std::string& path) {
    // lstat looks at a link itself, so a link to a good folder fails S_ISDIR. The mask 07777 takes
    // in the setuid, setgid and sticky bits, so 02700 is refused as well as 0755.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 07777) == 0700;
}

std::string errnoText() {
    return std::strerror(errno);
}

} // namespace

FileService::FileService() = default;

// For name "x" and user 1000 under /tmp, the lasting folder is /tmp/x-1000, found again at the
// next call. With `fresh`, or when that folder fails the ownership check, mkdtemp makes a new one
// such as /tmp/x-1000-Ab3dE9. Empty, with `error` set, when that fails too.
std::string FileService::privateTemporaryFolder(const std::string& name, bool fresh, std::string& error) {
    const fs::path temp = temporaryDirectory();
    const std::string stem = (temp / (name + "-" + std::to_string(::getuid()))).string();
    if (!fresh) {
        if (::mkdir(stem.c_str(), 0700) == 0 || errno == EEXIST) {
            if (isOwnPrivateFolder(stem)) {
                return stem;
            }
        }
    }
    std::string pattern = stem + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a private folder in " + temp.string() + " (" + errnoText() + ")";
        return {};
    }
    return pattern;
}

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
    // Reached only on success: a refused path leaves the earlier directory in use.
    writableDirectory_ = path;
    fallback_ = false;
    return true;
}

std::string FileService::writableDirectory() {
    if (fallback_) {
        // Made on first use; removed since, and maybe made again by someone else: checked every
        // time.
        if (writableDirectory_.empty() || !isOwnPrivateFolder(writableDirectory_)) {
            std::string error;
            // The new path can differ from the one given out before, and is empty when no folder
            // could be made, so callers should ask again rather than keep it.
            writableDirectory_ = privateTemporaryFolder(kFallbackName, false, error);
        }
        return writableDirectory_;
    }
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
    // Normalising gathers the steps that climb out at the front, so looking at the first part is
    // enough.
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
    // For /a/b the steps are /, /a and /a/b. Folders already there keep their permissions; only
    // new ones are made with 0700.
    for (const fs::path& part : fs::path(path)) {
        sofar /= part;
        // The root always exists (and some file systems answer EINVAL rather than EEXIST for it).
        if (sofar == sofar.root_path()) {
            continue;
        }
        if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) {
            ec = std::error_code(errno, std::generic_category());
            return false;
        }
    }
    // EEXIST was let pass above and may have meant a file, so the end result is tested.
    return fs::is_directory(path, ec);
}

std::FILE* FileService::openRegularFile(const std::string& path, std::string& error) {
    // Non-blocking, so a named pipe with no writer does not hang the open; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot open (" + errnoText() + ")";
        return nullptr;
    }
    // The open descriptor is examined, not the path, so what is checked is what will be read even
    // if the name is given to another file meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + (S_ISDIR(st.st_mode) ? ": is a directory, not a file" : ": not a regular file");
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        error = path + ": cannot open (" + errnoText() + ")";
        ::close(fd);
    }
    return file;
}

bool FileService::writeFileWhole(const std::string& path, const std::string& bytes, bool replace,
                                 std::string& error, std::error_code& ec) {
    ec.clear();
    // Takes the code as an argument because cleanup calls made before it can overwrite errno.
    auto fail = [&](const std::string& what, int code) {
        ec = std::error_code(code, std::generic_category());
        error = path + ": " + what + " (" + std::strerror(code) + ")";
        return false;
    };
    // mkstemp makes a new file (O_EXCL): a link planted under its name is never followed.
    std::string temp = path + ".XXXXXX";
    // The temporary file lies in the target's own folder, since rename() and link() do not work
    // across file systems.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return fail("cannot create a file beside it", errno);
    }
    auto discard = [&](const std::string& what, int code) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(what, code);
    };
    // mkstemp's 0600 would make a picture copied for the user unreadable to their viewer.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    // With a umask of 022 this gives 0666 & ~022 = 0644. The umask can only be read by setting it,
    // hence the two calls above.
    if (::fchmod(fd, 0666 & ~mask) != 0) {
        return discard("cannot set its permissions", errno);
    }
    for (size_t done = 0; done < bytes.size();) {
        // write() may take only part of the bytes, so the loop goes on from `done`, and an
        // interrupted call is repeated. A result of zero sets no errno, so it is reported as a
        // full disk.
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return discard("write failed", wrote < 0 ? errno : ENOSPC);
        }
        done += size_t(wrote);
    }
    // The bytes must be on disk before the real name points at them, or a power cut could leave a
    // named but incomplete file.
    if (::fsync(fd) != 0) {
        return discard("cannot flush it to disk", errno);
    }
    // After a failed close() the descriptor must not be closed again, so discard() is not used
    // here.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        return fail("close failed", code);
    }
    if (replace) {
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            const int code = errno;
            ::unlink(temp.c_str());
            return fail("cannot move it into place", code);
        }
        return true;
    }
    // A second name for the finished file fails when the name is taken: nothing is replaced.
    if (::link(temp.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        return fail(code == EEXIST ? "already there" : "cannot move it into place", code);
    }
    ::unlink(temp.c_str());
    return true;
}

bool FileService::readFile(const std::string& path, std::string& bytes, std::string& error, size_t maxBytes) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(openRegularFile(path, error), &std::fclose);
    if (!file) {
        return false;
    }
    // Gathered apart, so `bytes` stays untouched when reading fails.
    std::string content;
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        // The content never exceeds maxBytes, so the subtraction cannot wrap, while a sum could
        // overflow. With a limit of 100000, a first read of 65536 leaves 34464, and a second one
        // of 40000 is refused.
        if (got > maxBytes - content.size()) {
            error = path + ": too large (more than " + std::to_string(maxBytes) + " bytes)";
            return false;
        }
        content.append(buffer, got);
    }
    // fread gives 0 both at the end of the file and on an error; ferror tells them apart.
    if (std::ferror(file.get())) {
        error = path + ": read failed (" + std::strerror(errno) + ")";
        return false;
    }
    bytes = std::move(content);
    return true;
}

} // namespace engine
