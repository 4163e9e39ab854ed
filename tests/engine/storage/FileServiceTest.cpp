#include "engine/storage/FileService.h"

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::FileService;

namespace {

class FileServiceTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder / "assets" / "Voice overs");
        write(folder / "assets" / "Voice overs" / "Well done.mp3", "ID3 voice");
        write(folder / "assets" / "MakeupData.plist", "<plist/>");
        write(folder / "secret.txt", "outside the root");
        files.setAssetRoot((folder / "assets").string());
    }

    static void write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    test::TempDir temp{"files"};
    const fs::path folder = temp.path();
    FileService files;
};

TEST_F(FileServiceTest, ReadsAssetsByRelativePath) {
    std::string bytes;
    std::string error;
    ASSERT_TRUE(files.readAsset("Voice overs/Well done.mp3", bytes, error)) << error;
    EXPECT_EQ(bytes, "ID3 voice");
    EXPECT_TRUE(files.assetExists("MakeupData.plist"));
    EXPECT_EQ(files.fullPathForAsset("MakeupData.plist"), (folder / "assets" / "MakeupData.plist").string());
    // Going down and back up again stays inside the root.
    EXPECT_TRUE(files.readAsset("Voice overs/../MakeupData.plist", bytes, error)) << error;
    EXPECT_EQ(bytes, "<plist/>");
}

TEST_F(FileServiceTest, RefusesPathsThatLeaveTheRoot) {
    for (const char* path :
         {"../secret.txt", "Voice overs/../../secret.txt", "/etc/passwd", "", "./../secret.txt"}) {
        SCOPED_TRACE(path);
        std::string bytes = "untouched";
        std::string error;
        EXPECT_FALSE(files.readAsset(path, bytes, error));
        EXPECT_EQ(bytes, "untouched");
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(files.fullPathForAsset(path), "");
        EXPECT_FALSE(files.assetExists(path));
    }
}

TEST_F(FileServiceTest, MissingOrUnreadableAssetsGiveAnErrorNamingThePath) {
    std::string bytes;
    std::string error;
    EXPECT_FALSE(files.readAsset("mfx/missing.mp3", bytes, error));
    EXPECT_NE(error.find("mfx/missing.mp3"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_FALSE(files.assetExists("mfx/missing.mp3"));

    EXPECT_FALSE(files.readAsset("Voice overs", bytes, error));
    EXPECT_NE(error.find("directory"), std::string::npos) << error;
    EXPECT_FALSE(files.assetExists("Voice overs"));
}

TEST_F(FileServiceTest, WritableDirectoryIsCreatedWhenMissing) {
    std::string error;
    const fs::path writable = folder / "data" / "velmora";
    ASSERT_TRUE(files.setWritableDirectory(writable.string(), error)) << error;
    EXPECT_TRUE(fs::is_directory(writable));
    // The player's data is private: every folder made for it is the user's alone.
    for (const fs::path& made : {folder / "data", writable}) {
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    }
    fs::remove_all(folder / "data");
    EXPECT_EQ(files.writableDirectory(), writable.string());
    EXPECT_TRUE(fs::is_directory(writable));

    // A file where the directory should go is refused and the old directory kept.
    EXPECT_FALSE(files.setWritableDirectory((folder / "secret.txt" / "sub").string(), error));
    EXPECT_NE(error.find("secret.txt"), std::string::npos) << error;
    EXPECT_EQ(files.writableDirectory(), writable.string());
}

// Without a data folder the game writes into one in the shared temporary directory. One that is
// there already is used only when it is the user's own private folder; anything else someone
// may have put there (their folder, an open one, a link) is passed over for a new one, and a
// link planted inside is replaced, never written through.
TEST(FileServiceFallback, TheTemporaryFolderIsTheUsersOwnOrANewOne) {
    test::TempDir temp("fallback");
    const char* previous = std::getenv("TMPDIR");
    const std::string keep = previous ? previous : "";
    setenv("TMPDIR", temp.string().c_str(), 1);
    const fs::path usual = temp / ("velmora-" + std::to_string(::getuid()));
    const fs::path victim = temp / "victim.txt";
    const auto folderWith = [&](fs::perms mode) {
        return [&usual, mode] {
            fs::create_directory(usual);
            fs::permissions(usual, mode);
            return true;
        };
    };
    const struct {
        const char* what;
        std::function<bool()> plant; // false where this user cannot set it up
        bool reused;
    } cases[] = {
        {"nothing there", [] { return true; }, true},
        {"the user's own private folder", folderWith(fs::perms::owner_all), true},
        {"an open folder", folderWith(fs::perms::all), false},
        {"a link to another folder",
         [&] {
             fs::create_directory(temp / "elsewhere");
             fs::permissions(temp / "elsewhere", fs::perms::owner_all);
             fs::create_directory_symlink(temp / "elsewhere", usual);
             return true;
         },
         false},
        {"another user's folder",
         [&] {
             fs::create_directory(usual);
             fs::permissions(usual, fs::perms::owner_all);
             // Only root can give a folder to another user.
             return ::getuid() == 0 && ::chown(usual.c_str(), 65534, 65534) == 0;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(temp.path())) {
            fs::remove_all(entry.path());
        }
        std::ofstream(victim) << "someone's file";
        if (!c.plant()) {
            continue;
        }
        FileService files;
        const std::string dir = files.writableDirectory();
        EXPECT_EQ(dir == usual.string(), c.reused) << dir;
        struct stat st {};
        ASSERT_EQ(::lstat(dir.c_str(), &st), 0) << dir;
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, ::getuid());
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // A link in the photo's place is replaced by the photo, its target untouched.
        fs::create_symlink(victim, fs::path(dir) / "Velmora.jpg");
        std::string error;
        std::error_code ec;
        ASSERT_TRUE(FileService::writeFileWhole(dir + "/Velmora.jpg", "JPEG", true, error, ec)) << error;
        EXPECT_FALSE(fs::is_symlink(fs::path(dir) / "Velmora.jpg"));
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone's file");
    }
    // A folder for one run is always new.
    std::string error;
    const std::string a = FileService::privateTemporaryFolder("velmora-run", true, error);
    const std::string b = FileService::privateTemporaryFolder("velmora-run", true, error);
    EXPECT_NE(a, b);
    EXPECT_TRUE(fs::is_directory(a) && fs::is_directory(b)) << error;
    previous ? setenv("TMPDIR", keep.c_str(), 1) : unsetenv("TMPDIR");
}

// Only regular files are read: a named pipe (which would wait for a writer for ever), a device
// or a folder in a file's place is refused at once.
TEST_F(FileServiceTest, OnlyRegularFilesAreRead) {
    ASSERT_EQ(::mkfifo((folder / "assets" / "pipe.plist").c_str(), 0600), 0);
    for (const std::string& path : {(folder / "assets" / "pipe.plist").string(), std::string("/dev/zero"),
                                    (folder / "assets").string()}) {
        SCOPED_TRACE(path);
        std::string bytes = "untouched", error;
        EXPECT_FALSE(FileService::readFile(path, bytes, error));
        EXPECT_EQ(bytes, "untouched");
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    std::string bytes, error;
    EXPECT_FALSE(files.readAsset("pipe.plist", bytes, error));
    EXPECT_FALSE(files.assetExists("pipe.plist"));
}

// No folder of the build is compiled in: a program finds its assets and says where.
TEST(FileServiceDefaults, StartsOnNoAssetFolder) {
    EXPECT_EQ(FileService().assetRoot(), "");
}

} // namespace
