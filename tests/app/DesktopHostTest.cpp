// The desktop host: the photo copy, the review answer, the privacy notice and the message log.
#include "app/DesktopHost.h"

#include "app/UserFolders.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/storage/FileService.h"
#include "game/finale/Photo.h"
#include "support/StageFixture.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Runs the desktop host against a temporary folder tree and checks what lands on disk and what the
// game hears back. The fixture fills `options` first, and each test then builds a host from them,
// either calling it directly or installing it in the message bridge, where a sent message is
// answered to a handler on a scene node some frames later. The bridge and the file service are
// shared by the whole process, so the fixture points the latter at its own folder and resets the
// former afterwards. Separate tests cover how the Pictures and data folders are derived from the
// environment.
class DesktopHostTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        std::string error;
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with the
        // photo's folder unset.
        ASSERT_TRUE(FileService::shared().setWritableDirectory((root / "writable").string(), error)) << error;
        options.logPath = (root / "data" / "host.log").string();
        options.picturesDirectory = (root / "Pictures").string();
        options.privacyNotice = "/fixed/privacy.md";
        // A fixed time makes all copies in a test ask for the same file name, which is what brings
        // out the -2 and -3 endings.
        options.timestamp = [] { return std::string("20261223-101500"); };
        // Documents are recorded instead of opened, so a test can compare the exact paths and no
        // viewer starts.
        options.openDocument = [this](const std::string& path) {
            opened.push_back(path);
            return true;
        };
    }
    void TearDown() override {
        // The bridge may still hold a host whose callbacks capture this fixture, so it is cleared
        // before the stage and the fixture go away.
        MessageBridge::shared().reset();
        StageTest::TearDown();
    }
    void writePhoto(const std::string& bytes) {
        // The unnamed stream closes at the end of the statement, so the bytes are on disk before a
        // host reads them. An earlier photo is replaced.
        std::ofstream(root / "writable" / "Velmora.jpg", std::ios::binary) << bytes;
    }
    // The game asks a host made of `options` to save the photo; what it hears back within two
    // frames.
    std::vector<Value> askToSaveThePhoto() {
        MessageBridge::shared().setHost(std::make_shared<app::DesktopHost>(options));
        std::vector<Value> replies;
        Node* target = scene->add(Node::create());
        // The handler is in place before the message is sent, so a reply cannot be missed.
        MessageBridge::shared().addHandler(
            "Photo", Photo::kSavedReply, [&](Node*, const Value& v) { replies.push_back(v); }, target);
        MessageBridge::shared().send("saveScreenShot");
        run(2.0 / 60.0);
        // The handler writes to the local `replies` by reference. Node and bridge registration are
        // dropped before the function returns, so a late reply has no dead vector to reach and the
        // next call starts afresh.
        target->removeFromParent();
        MessageBridge::shared().reset();
        return replies;
    }
    // Binary mode keeps the photo's bytes as they are. A file that cannot be opened reads as an
    // empty string, so a comparison with real content fails.
    static std::string readAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Declared before `root`, which is initialized from it; members are built in declaration
    // order.
    test::TempDir folder{"host"};
    const fs::path root = folder.path();
    app::DesktopHost::Options options;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(DesktopHostTest, PhotoCopiesNeverOverwriteAndAMissingPhotoIsReported) {
    app::DesktopHost host(options);
    std::string error;
    // Nothing has been written yet: failure is an empty path, with the reason in `error`.
    EXPECT_EQ(host.copyPhoto(error), "");
    EXPECT_NE(error.find("Velmora.jpg"), std::string::npos) << error;

    writePhoto("first");
    // Both copies want the same name. The first gets it plain, the second finds it taken and ends
    // in -2, and the contents show that the first file was left alone.
    const std::string a = host.copyPhoto(error);
    writePhoto("second");
    const std::string b = host.copyPhoto(error);
    EXPECT_EQ(a, (root / "Pictures" / "Velmora" / "velmora-20261223-101500.jpg").string());
    EXPECT_EQ(b, (root / "Pictures" / "Velmora" / "velmora-20261223-101500-2.jpg").string());
    EXPECT_EQ(readAll(a), "first");
    EXPECT_EQ(readAll(b), "second");

    // The message goes through the same naming as the direct calls: with two names taken, the copy
    // ends in -3.
    host.receive("saveScreenShot", Value(ValueMap{}));
    EXPECT_TRUE(fs::exists(root / "Pictures" / "Velmora" / "velmora-20261223-101500-3.jpg"));

    // A link where the photo should be is not followed: the file it names is not copied out.
    std::ofstream(root / "secret.txt") << "not a photo";
    // The real photo has to go first, since a link cannot be created under a name that exists.
    fs::remove(root / "writable" / "Velmora.jpg");
    fs::create_symlink(root / "secret.txt", root / "writable" / "Velmora.jpg");
    EXPECT_EQ(host.copyPhoto(error), "");
    EXPECT_NE(error.find("there is no photo"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(root / "Pictures" / "Velmora" / "velmora-20261223-101500-4.jpg"));
}

TEST_F(DesktopHostTest, ReviewRequestIsAnsweredWithValueFalseOnALaterFrame) {
    auto host = std::make_shared<app::DesktopHost>(options);
    MessageBridge::shared().setHost(host);
    Value reply;
    int calls = 0;
    Node* target = scene->add(Node::create());
    MessageBridge::shared().addHandler(
        "MakeupSelector", "reviewDialogStatus",
        [&](Node*, const Value& v) {
            reply = v;
            ++calls;
        },
        target);
    // The message itself carries the name of the method to answer, the same one the handler above
    // is registered for.
    MessageBridge::shared().send("showReviewDialog", Value(ValueMap{{"to_be_called", "reviewDialogStatus"}}));
    // Still zero right after sending: the answer must not arrive inside the game's own call.
    EXPECT_EQ(calls, 0);
    run(2.0 / 60.0);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(reply.isMap());
    // The type is checked apart from the value, so that something other than a Bool cannot pass by
    // reading as false.
    EXPECT_EQ(reply["Value"].type(), Value::Type::Bool);
    EXPECT_FALSE(reply["Value"].asBool());
}

TEST_F(DesktopHostTest, PrivacyNoticeIsTheFixedOneAndEveryMessageIsLogged) {
    {
        // The inner block ends the host's life before its log is read back.
        app::DesktopHost host(options);
        // A message cannot name what is opened.
        host.receive("openPrivacyPolicy", Value(ValueMap{{"path", "/etc/passwd"}}));
        host.receive("showAdMobInterstitial", Value(ValueMap{{"Ad Num", 1}}));
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"/fixed/privacy.md"}));
    const std::string log = readAll(root / "data" / "host.log");
    EXPECT_NE(log.find("{\"method\":\"openPrivacyPolicy\""), std::string::npos) << log;
    // The closing brace is part of the search: it shows the number was written as 1, not as 1.0 or
    // as the start of a longer number.
    EXPECT_NE(log.find("\"Ad Num\":1}"), std::string::npos) << log;
}

namespace {

// The photo the host copies: larger than a disk that is nearly full.
std::string photoBytes() {
    // 61440 bytes, with the JPEG start marker at the front and the end marker at the back. Each
    // replacement swaps two bytes for two, so the size stays the same.
    std::string bytes(60 * 1024, 'x');
    bytes.replace(0, 2, "\xff\xd8");
    bytes.replace(bytes.size() - 2, 2, "\xff\xd9");
    return bytes;
}

} // namespace

// The game hears the copy's result: true only when the whole photo is in the Pictures folder.
TEST_F(DesktopHostTest, TheGameIsAnsweredWhetherTheCopyReachedThePicturesFolder) {
    writePhoto(photoBytes());
    const fs::path pictures = root / "Pictures";
    // Each row prepares the disk, names the Pictures folder and says whether the game should hear
    // true. The callbacks refer to local paths, so they are run within this test.
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::string picturesDirectory;
        bool saved;
    } cases[] = {
        {"a folder to copy into", [] {}, pictures.string(), true},
        {"a file in the folder's place",
         [&] {
             fs::create_directories(pictures);
             std::ofstream(pictures / "Velmora") << "a file";
         },
         pictures.string(), false},
        {"a dangling link in the folder's place",
         [&] {
             fs::create_directories(pictures);
             fs::create_symlink(root / "gone", pictures / "Velmora");
         },
         pictures.string(), false},
        {"a Pictures folder under a file", [&] { std::ofstream(root / "plain") << "x"; },
         (root / "plain" / "Pictures").string(), false},
        {"no Pictures folder at all (no home)", [] {}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each preparation. Otherwise the first row's copy would hold the plain
        // name, and creating the link in a later row would fail because the name exists.
        fs::remove_all(pictures);
        c.prepare();
        // Set before the call below, which builds a new host from `options` for each row.
        options.picturesDirectory = c.picturesDirectory;
        const std::vector<Value> replies = askToSaveThePhoto();
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0]["Value"].type(), Value::Type::Bool);
        EXPECT_EQ(replies[0]["Value"].asBool(), c.saved);
        // Looked for under the usual folder in all rows, so a failed row also shows that no copy
        // strayed there. A dangling link counts as not existing.
        EXPECT_EQ(fs::exists(pictures / "Velmora" / "velmora-20261223-101500.jpg"), c.saved);
    }
}

// A full disk, or a name already taken by a link, never leaves a partial or misplaced copy.
TEST_F(DesktopHostTest, ThePhotoIsCopiedWholeOrNotAtAll) {
    const std::string photo = photoBytes();
    writePhoto(photo);
    app::DesktopHost host(options);
    const fs::path folder = root / "Pictures" / "Velmora";
    std::string error;
    {
        // The limit of 8192 bytes is far below the photo's 61440, so writing breaks off midway.
        // The block lifts it again before the test writes its own files.
        test::FileSizeLimit fullDisk(8192);
        EXPECT_EQ(host.copyPhoto(error), "");
    }
    EXPECT_NE(error.find("write failed"), std::string::npos) << error;
    // The failed attempt has already made the folder. This must hold before going on, because
    // is_empty throws on a path that does not exist.
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder)) << "no partial JPEG stays in the Pictures folder";

    // Someone's link under the first name: not followed, not replaced, the next name is used.
    std::ofstream(root / "secret.txt") << "keep";
    fs::create_symlink(root / "secret.txt", folder / "velmora-20261223-101500.jpg");
    const std::string copied = host.copyPhoto(error);
    EXPECT_EQ(copied, (folder / "velmora-20261223-101500-2.jpg").string()) << error;
    EXPECT_EQ(readAll(copied), photo);
    EXPECT_EQ(readAll(root / "secret.txt"), "keep");
    EXPECT_TRUE(fs::is_symlink(folder / "velmora-20261223-101500.jpg"));
    // Readable by the user's picture viewer like any file they save.
    EXPECT_NE(fs::status(copied).permissions() & fs::perms::owner_read, fs::perms::none);
}

namespace {

// Sets (or with null unsets) an environment variable for the object's life.
class EnvVar {
public:
    // The old value is copied into a string at once, since setenv may invalidate the pointer
    // getenv gave. The name is kept as a bare pointer and has to outlive the object; string
    // literals do.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            previous_ = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that was unset is unset again, not left empty. Objects for the same name must end
    // in reverse order of creation, as nested scopes do, or the wrong value comes back.
    ~EnvVar() { previous_ ? setenv(name_, previous_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

} // namespace

// The Pictures folder is where `xdg-user-dir PICTURES` says, for the ways people write
// user-dirs.dirs; relative values are not paths, and without a home there is no folder at all.
TEST_F(DesktopHostTest, ThePicturesFolderFollowsTheXdgRules) {
    const std::string home = (root / "home").string();
    const fs::path config = root / "config";
    fs::create_directories(config);
    EnvVar configHome("XDG_CONFIG_HOME", config.c_str());
    // The file wins over the environment: with $HOME/FromFile in it, /from/env is ignored, but a
    // file that sets just the music folder lets /from/env through. Of two assignments the last
    // counts. A relative or missing value gives the home folder itself, with no Pictures added.
    const struct {
        const char* file; // user-dirs.dirs, or null for none
        const char* env;  // XDG_PICTURES_DIR in the environment
        std::string expected;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", nullptr, home + "/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"\n", nullptr, "/srv/photos"},
        {"# XDG_PICTURES_DIR=\"$HOME/Commented\"\n", nullptr, home},
        {"XDG_PICTURES_DIR=\"$HOME/First\"\nXDG_PICTURES_DIR=\"$HOME/Last\"\n", nullptr, home + "/Last"},
        {"   XDG_PICTURES_DIR=\"$HOME/Indented\"\n", nullptr, home + "/Indented"},
        {"XDG_PICTURES_DIR=$HOME/Unquoted\n", nullptr, home + "/Unquoted"},
        {"XDG_PICTURES_DIR=\"${HOME}/Braced\"\n", nullptr, home + "/Braced"},
        {"XDG_PICTURES_DIR='/single/quoted'\n", nullptr, "/single/quoted"},
        {"XDG_PICTURES_DIR=\"$HOME/My Pictures\"\n", nullptr, home + "/My Pictures"},
        {"XDG_PICTURES_DIR=\"Relative\"\n", nullptr, home},
        {"XDG_PICTURES_DIR=\"$HOME/FromFile\"\n", "/from/env", home + "/FromFile"},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/from/env", "/from/env"},
        {nullptr, "relative/env", home},
        {nullptr, nullptr, home},
    };
    EnvVar homeVar("HOME", home.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        // Removed in each pass, so a row without a file does not read the previous row's.
        fs::remove(config / "user-dirs.dirs");
        if (c.file) {
            std::ofstream(config / "user-dirs.dirs") << c.file;
        }
        // A null here unsets the variable, which keeps the setting of whoever runs the tests out
        // of the result. It is restored at the end of the pass.
        EnvVar env("XDG_PICTURES_DIR", c.env);
        EXPECT_EQ(app::DesktopHost::defaultPicturesDirectory(), c.expected);
    }

    // The cast gives the braced list a single element type; a bare nullptr beside string literals
    // would not compile.
    for (const char* noHome : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        SCOPED_TRACE(noHome ? noHome : "(unset)");
        EnvVar unset("HOME", noHome);
        // With a relative data folder the lookup has to fall back on the home folder, which is
        // unset, empty or relative here, so both folders fail for the same reason.
        EnvVar dataHome("XDG_DATA_HOME", "relative/data");
        std::string error;
        EXPECT_EQ(app::UserFolders::picturesFolder(error), "");
        EXPECT_NE(error.find("no home folder"), std::string::npos) << error;
        EXPECT_EQ(app::UserFolders::dataFolder(error), "");
        EXPECT_NE(error.find("no home folder"), std::string::npos) << error;
    }
    std::string error;
    {
        EnvVar dataHome("XDG_DATA_HOME", "relative/data");
        // HOME is back to the test's own folder once the loop's variables have ended, so the
        // ignored relative value leads to the default place under it.
        EXPECT_EQ(app::UserFolders::dataFolder(error), home + "/.local/share/velmora");
    }
    EnvVar dataHome("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(app::UserFolders::dataFolder(error), "/srv/data/velmora");
}

// A host with its own keeper (the web page's download) gets the photo's bytes and a dated name,
// and the game hears whether the keeper took it; with no photo the keeper is never asked.
TEST_F(DesktopHostTest, AKeeperOfItsOwnGetsThePhotoAndDecidesTheAnswer) {
    // In the last row the keeper would accept, so the false answer can come only from the absent
    // photo.
    const struct {
        const char* what;
        bool photo;
        bool keeperTakesIt;
        bool saved;
    } cases[] = {
        {"kept", true, true, true},
        {"the keeper refuses", true, false, false},
        {"no photo", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(root / "writable" / "Velmora.jpg");
        if (c.photo) {
            writePhoto(photoBytes());
        }
        std::vector<std::pair<std::string, std::string>> kept;
        // The callback refers to this pass's `kept` and `c`, so it must not run after the pass. An
        // empty return with a reason means refusal, as with copyPhoto; other text says where the
        // photo went.
        options.keepPhoto = [&](const std::string& jpeg, const std::string& name, std::string& error) {
            kept.emplace_back(jpeg, name);
            if (!c.keeperTakesIt) {
                error = "refused";
                return std::string();
            }
            return "a download, " + name;
        };
        const std::vector<Value> replies = askToSaveThePhoto();
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0]["Value"].asBool(), c.saved);
        // Stops the test before kept[0] is read from an empty list, and shows that the keeper was
        // asked exactly once when there is a photo.
        ASSERT_EQ(kept.size(), c.photo ? 1u : 0u);
        if (c.photo) {
            EXPECT_EQ(kept[0].first, photoBytes());
            EXPECT_EQ(kept[0].second, "velmora-20261223-101500.jpg");
        }
        // Holds for the refusal too: the host does not fall back to copying into the Pictures
        // folder.
        EXPECT_FALSE(fs::exists(root / "Pictures" / "Velmora")) << "the Pictures folder is not the keeper";
    }
}
