#include "support/TempDir.h"

#include <cerrno>
#include <list>
#include <stdlib.h>
#include <system_error>

namespace test {

TempDir::TempDir(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("velmora-" + name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        throw std::system_error(errno, std::generic_category(), "cannot make a folder like " + pattern);
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec; // a folder that cannot be removed must not end the test program
    std::filesystem::remove_all(path_, ec);
}

std::string temporaryFolder(const std::string& name) {
    static std::list<TempDir> folders; // removed as the program ends
    return folders.emplace_back("test-" + name).string();
}

} // namespace test
