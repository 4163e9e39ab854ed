// Where the game finds what it reads (beside its executable as installed, then
// $VELMORA_ASSET_DIR, then the build tree) and where it writes for the player (XDG folders,
// the capped log with the run before kept).
#include "app/Locations.h"

#include "app/LogFile.h"
#include "app/UserFolders.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads through the stream buffer in one go. A file that cannot be opened gives an empty string
// rather than an error, so a check that some text is absent would also pass on a missing file; the
// log test therefore looks for expected text in the same string as well.
std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lookup takes a folder only with the game's data in it, so a bare directory would not do. The
// temporary stream closes at the end of its statement, which puts the file on disk before a lookup
// runs.
void makeAssetFolder(const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "MakeupData.plist") << "<plist/>";
}

TEST(Locations, AssetsBesideTheExecutableFirstThenTheEnvironmentThenTheBuildTree) {
    test::TempDir root("locations");
    // An installed tree: bin/velmora and share/velmora, under any prefix.
    const fs::path exe = root / "prefix/bin/";
    // Both candidate paths are resolved from this folder, so it has to exist before they are
    // canonicalised and looked up.
    fs::create_directories(exe);
    const fs::path installed = fs::weakly_canonical(exe / VELMORA_INSTALLED_ASSETS);
    const fs::path fromEnv = root / "env-assets";
    const fs::path built = fs::weakly_canonical(exe / VELMORA_BUILD_ASSETS);
    makeAssetFolder(fromEnv);

    app::Found found = app::findAssetFolder(exe.string(), fromEnv.c_str());
    EXPECT_EQ(fs::path(found.path), fromEnv.lexically_normal());
    // An assertion that stops the test, because the next line indexes the list. Only the
    // environment's folder exists so far, yet the installed place must be listed first as tried.
    ASSERT_GE(found.tried.size(), 3u);
    EXPECT_EQ(fs::path(found.tried[0]), installed.lexically_normal());

    makeAssetFolder(installed);
    found = app::findAssetFolder(exe.string(), fromEnv.c_str());
    EXPECT_EQ(fs::weakly_canonical(found.path), installed) << "an installed copy reads its own data";

    fs::remove_all(installed);
    // The environment's folder is still on disk, but a null variable means it is not offered, and
    // neither relative place exists now.
    found = app::findAssetFolder(exe.string(), nullptr);
    EXPECT_EQ(found.path, "") << "a folder without the game's data is not taken";
    makeAssetFolder(built);
    // An empty variable counts as an unset one: the search goes on to the build tree.
    found = app::findAssetFolder(exe.string(), "");
    EXPECT_EQ(fs::weakly_canonical(found.path), built) << "a developer's build reads the build tree's";
    // No absolute path is compiled in: every place is found from the executable's folder.
    EXPECT_FALSE(fs::path(VELMORA_INSTALLED_ASSETS).is_absolute());
    EXPECT_FALSE(fs::path(VELMORA_BUILD_ASSETS).is_absolute());
    EXPECT_FALSE(fs::path(VELMORA_INSTALLED_DOCS).is_absolute());
}

TEST(Locations, ThePrivacyNoticeOfTheSourceTreeFromTheBuildsExecutable) {
    // The build's executable lies in build/app; its notice is the source tree's.
    const app::Found notice = app::findPrivacyNotice(std::string(VELMORA_BINARY_DIR) + "/app/");
    // Both sides are canonicalised, so two spellings of the same file compare equal.
    EXPECT_EQ(fs::weakly_canonical(notice.path),
              fs::weakly_canonical(fs::path(VELMORA_SOURCE_DIR) / "docs/privacy.md"));
}

TEST(Locations, XdgFoldersTakeAbsolutePathsOnly) {
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
    std::string error;
    setenv("VELMORA_TEST_XDG", "/srv/state", 1);
    EXPECT_EQ(app::UserFolders::xdgFolder("VELMORA_TEST_XDG", ".local/state", error), "/srv/state/velmora");
    setenv("VELMORA_TEST_XDG", "relative/state", 1); // ignored, as the base directory rules say
    EXPECT_EQ(app::UserFolders::xdgFolder("VELMORA_TEST_XDG", ".local/state", error),
              home + "/.local/state/velmora");
    // Covers the unset variable and also leaves the process environment clean for later tests.
    unsetenv("VELMORA_TEST_XDG");
    EXPECT_EQ(app::UserFolders::xdgFolder("VELMORA_TEST_XDG", ".config", error), home + "/.config/velmora");
}

TEST(LogFile, WarningsAndErrorsGoToTheFileTheRunBeforeIsKeptAndTheSizeIsCapped) {
    test::TempDir root("logfile");
    const fs::path path = root / "state/velmora/velmora.log";
    {
        // Nothing has made state/velmora yet, so an open log shows that the folders were created.
        // The block ends this run before the second one opens the same path.
        app::LogFile first(path.string());
        ASSERT_TRUE(first.isOpen()) << first.problem();
        first.write(engine::LogLevel::Warning, "first run");
    }
    {
        app::LogFile second(path.string(), 200);
        // From here the engine's own log calls reach this file; the test no longer writes to it
        // directly.
        second.install();
        engine::Log::info("an info line stays on standard error");
        engine::Log::warning("sound missing");
        engine::Log::error("texture broken");
        // Each of these lines takes at least 26 characters with its "warning: " prefix, so ten of
        // them pass the cap of 200 on their own.
        for (int i = 0; i < 10; ++i) {
            engine::Log::warning("again and again " + std::to_string(i));
        }
    }
    EXPECT_NE(readAll(root / "state/velmora/velmora.log.1").find("first run"), std::string::npos);
    const std::string log = readAll(path);
    EXPECT_EQ(log.find("first run"), std::string::npos);
    EXPECT_EQ(log.find("an info line"), std::string::npos);
    EXPECT_NE(log.find("warning: sound missing"), std::string::npos) << log;
    EXPECT_NE(log.find("error: texture broken"), std::string::npos) << log;
    EXPECT_NE(log.find("the log is full"), std::string::npos) << log;
    // Up to 80 bytes beyond the cap are accepted, 280 in all, since the line saying that the log
    // is full is part of the text measured here.
    EXPECT_LE(log.size(), 200u + 80u);
    EXPECT_EQ(log.find("again and again 9"), std::string::npos);
}

TEST(LogFile, AFolderThatCannotBeMadeIsReported) {
    test::TempDir root("logfile-blocked");
    // A regular file named state makes it impossible to create state/velmora below it.
    std::ofstream(root / "state") << "a file where the folder should be";
    app::LogFile log((root / "state/velmora/velmora.log").string());
    EXPECT_FALSE(log.isOpen());
    EXPECT_NE(log.problem().find("velmora.log"), std::string::npos);
}

} // namespace
