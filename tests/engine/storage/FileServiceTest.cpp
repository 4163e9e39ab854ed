#include "engine/storage/FileService.h"

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdlib.h>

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

// No folder of the build is compiled in: a program finds its assets and says where.
TEST(FileServiceDefaults, StartsOnNoAssetFolder) {
    EXPECT_EQ(FileService().assetRoot(), "");
}

} // namespace
