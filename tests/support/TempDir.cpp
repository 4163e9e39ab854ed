/*
 * Temporary folders and a file size limit are tied to object lifetimes: constructors set them up
 * or throw, destructors undo them without throwing.
 */
#include "support/TempDir.h"

#include <cerrno>
#include <csignal>
#include <list>
#include <stdlib.h>
#include <sys/resource.h>
#include <system_error>

namespace test {

TempDir::TempDir(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("velmora-" + name + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real path.
    if (!mkdtemp(pattern.data())) {
        throw std::system_error(errno, std::generic_category(), "cannot make a folder like " + pattern);
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec; // a folder that cannot be removed must not end the test program
    std::filesystem::remove_all(path_, ec);
}

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    previous_ = limit.rlim_cur;
    // Only the soft limit changes; the hard one stays, which lets the destructor raise it again
    // without privileges.
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot limit the file size");
    }
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = previous_;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
}

std::string temporaryFolder(const std::string& name) {
    // A list builds each TempDir in place, as they can be neither copied nor moved.
    static std::list<TempDir> folders; // removed as the program ends
    return folders.emplace_back("test-" + name).string();
}

} // namespace test
