// Folders of a test's own under the system's temporary folder: fresh, never shared with another
// test or test program, and gone afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace test {

// A new empty folder, velmora-NAME-XXXXXX, removed with everything in it when the object goes.
class TempDir {
public:
    explicit TempDir(const std::string& name);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }
    std::filesystem::path operator/(const std::filesystem::path& part) const { return path_ / part; }

private:
    std::filesystem::path path_;
};

// A full disk as this process sees it while the object lives: no file it writes grows past
// `bytes` (the write fails with EFBIG instead of raising SIGXFSZ).
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long previous_ = 0;
};

// A TempDir that lasts until the test program ends, for options and fixtures that only pass a
// path on.
std::string temporaryFolder(const std::string& name);

} // namespace test
