// Broken assets and data, one rule for all of them. A data file a scene cannot be built without
// (missing, empty, cut short, of the wrong root, without records) stops the change to that scene
// with one message to the player and one error line, both naming the file and what is wrong; the
// player stays on the screen before, which still answers the back key, and the store is left as
// it was. A data file that can be read serves whatever it holds (values of the wrong type, keys
// nobody knows, numbers far out of range): the scene opens and takes touches. A missing picture,
// sound or particle description gives an empty sprite or silence and one warning for that path,
// however often it is asked for. Without an asset folder the game does not start, and says so.
//
// Each case runs on a temporary asset root: the built assets linked in, but for the one file the
// case breaks.
#include "engine/audio/SdlAudioEngine.h"
#include "engine/core/MessageBox.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileService.h"
#include "game/common/SettingsKeys.h"
#include "game/shell/AppDelegate.h"
#include "support/SceneTest.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using engine::Director;
using engine::LogLevel;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Links every entry of `from` into `to`, except along `skip` (a relative path): its folders are made
// for real, their other entries linked, and the file itself left out.
void linkAllBut(const fs::path& from, const fs::path& to, const fs::path& skip) {
    const std::string head = skip.begin()->string();
    const fs::path rest = skip.lexically_relative(head);
    for (const auto& entry : fs::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        if (name != head) {
            fs::create_symlink(entry.path(), to / name);
        } else if (rest != "." && !rest.empty()) {
            fs::create_directory(to / name);
            linkAllBut(entry.path(), to / name, rest);
        }
    }
}

// An asset root where `path` is missing, or holds `bytes`.
class BrokenRoot {
public:
    BrokenRoot(const std::string& path, const std::optional<std::string>& bytes)
        : previous_(engine::FileService::shared().assetRoot()), folder_("broken-assets"),
          root_(folder_.path()) {
        linkAllBut(previous_, root_, path);
        if (bytes) {
            std::ofstream(root_ / path, std::ios::binary) << *bytes;
        }
        engine::FileService::shared().setAssetRoot(root_.string());
    }
    ~BrokenRoot() { engine::FileService::shared().setAssetRoot(previous_); }
    static std::string original(const std::string& path) {
        return readText(fs::path(engine::FileService::shared().assetRoot()) / path);
    }

private:
    std::string previous_;
    test::TempDir folder_;
    fs::path root_;
};

// --- the ways a data file breaks ----------------------------------------------------------------

using Breakage = std::function<std::optional<std::string>(const std::string& original)>;

std::string replaceAll(const std::string& text, const std::string& pattern, const std::string& with) {
    return std::regex_replace(text, std::regex(pattern), with);
}

const Breakage kMissing = [](const std::string&) { return std::nullopt; };
const Breakage kEmpty = [](const std::string&) { return std::string(); };
const Breakage kTruncated = [](const std::string& original) {
    return original.substr(0, original.size() * 2 / 5);
};
// Bytes of another kind under the name: not a picture, not a sound, not a property list.
const Breakage kGarbage = [](const std::string&) { return std::string("this is not what the name says\n"); };
const Breakage kWrongRoot = [](const std::string&) {
    return std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Name</key>"
                       "<string>a dictionary</string></dict></plist>");
};
const Breakage kNoRecords = [](const std::string&) {
    return std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>");
};
// Numbers where words belong and words where numbers belong, and a stray element that is no record.
const Breakage kWrongTypes = [](const std::string& original) {
    std::string text = replaceAll(original, "<integer>[^<]*</integer>", "<string>many</string>");
    text = replaceAll(text, "<string>[^<]*</string>", "<integer>7</integer>");
    text = replaceAll(text, "<true/>", "<string>yes</string>");
    const size_t first = text.find("<array>");
    return text.insert(first + 7, "<string>not a record</string><array/><real>2.5</real>");
};
const Breakage kUnknownKeys = [](const std::string& original) {
    return replaceAll(original, "<dict>",
                      "<dict><key>Sparkle Level</key><integer>3</integer><key>Notes</key>"
                      "<array><dict><key>x</key><string>y</string></dict></array>");
};
const Breakage kHugeNumbers = [](const std::string& original) {
    std::string text =
        replaceAll(original, "<integer>[^<]*</integer>", "<integer>9223372036854775807</integer>");
    text = replaceAll(text, "<real>[^<]*</real>", "<real>1e308</real>");
    return replaceAll(text, "<string>\\{[^<]*\\}</string>", "<string>{1e30,-1e30}</string>");
};

struct DataCase {
    const char* file;
    const char* breakage;
    Breakage make;
    bool serves; // true: the scene opens on what is left; false: the change is refused
};

SceneId sceneReading(const std::string& file) {
    return file.rfind("Spa", 0) == 0 ? SceneId::Spa : SceneId::Makeup;
}

std::vector<DataCase> dataCases() {
    std::vector<DataCase> cases;
    for (const char* file :
         {"MakeupData.plist", "MakeupEraserData.plist", "SpaBarItems.plist", "SpaData.plist"}) {
        // A studio without items has no current item and a spa without tools no way to its goal;
        // erasers and face items may be none.
        const std::string name = file;
        const bool recordsNeeded = name == "MakeupData.plist" || name == "SpaBarItems.plist";
        cases.push_back({file, "missing", kMissing, false});
        cases.push_back({file, "empty", kEmpty, false});
        cases.push_back({file, "truncated", kTruncated, false});
        cases.push_back({file, "wrong root", kWrongRoot, false});
        cases.push_back({file, "no records", kNoRecords, !recordsNeeded});
        // Spa tools all tagged 7, or all 100000, could never be picked up: the spa is refused.
        const bool tagsKept = name != "SpaBarItems.plist";
        cases.push_back({file, "wrong types", kWrongTypes, tagsKept});
        cases.push_back({file, "unknown keys", kUnknownKeys, true});
        cases.push_back({file, "huge numbers", kHugeNumbers, tagsKept});
    }
    return cases;
}

class BrokenAssetsTest : public ScenePictureTest {
protected:
    void SetUp() override {
        ScenePictureTest::SetUp();
        engine::MessageBox::setListener([this](const std::string& title, const std::string& text) {
            messages.push_back(title + ": " + text);
        });
    }
    void TearDown() override {
        engine::MessageBox::setListener(nullptr);
        ScenePictureTest::TearDown();
    }

    // The hub on screen, its entry done: where the player stands when a scene change is asked.
    void onTheHub() {
        Director::get().replaceScene(Navigator::build(SceneId::Selection));
        run(1.0);
        ASSERT_EQ(sceneName(), "SelectionScene");
    }
    static std::string sceneName() {
        engine::Scene* scene = Director::get().getRunningScene();
        return scene && !Director::get().isInTransition() ? scene->className() : std::string();
    }
    // Every visible node of the running scene that passes `test`.
    static std::vector<engine::Node*> shown(const std::function<bool(const engine::Node&)>& test) {
        std::vector<engine::Node*> found;
        std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
            if (!node.isVisible()) {
                return;
            }
            if (test(node)) {
                found.push_back(&node);
            }
            for (const auto& child : node.getChildren()) {
                walk(*child);
            }
        };
        if (engine::Scene* scene = Director::get().getRunningScene()) {
            walk(*scene);
        }
        return found;
    }
    static bool dialogShown() {
        return !shown([](const engine::Node& n) { return n.picturePath() == "Dialogs/yes.png"; }).empty();
    }
    // A player's go at the screen: every tagged picture dragged to the middle and back, a few taps.
    void playAWhile() {
        std::vector<engine::Vec2> tools; // where they stand now: a drag may remove any of them
        for (engine::Node* tool : shown([](const engine::Node& n) {
                 return std::string(n.kind()) == "sprite" && n.getTag() != engine::Node::kInvalidTag;
             })) {
            const engine::Size size = tool->getContentSize();
            tools.push_back(tool->convertToWorldSpace({size.width / 2, size.height / 2}));
        }
        for (engine::Vec2 from : tools) {
            auto& input = Director::get().dispatcher();
            input.touchBegan(from);
            for (int i = 1; i <= 8; ++i) {
                input.touchMoved(from + (engine::Vec2{320, 560} - from) * (float(i) / 8));
                run(1.0 / 60);
            }
            input.touchEnded({320, 560});
            run(0.3);
            if (sceneName().empty() || Director::get().hasEnded()) {
                return; // a tool that took the player on is as good as any
            }
        }
        for (engine::Vec2 at : {engine::Vec2{320, 480}, engine::Vec2{80, 60}, engine::Vec2{600, 793}}) {
            test::tapAt(at);
            run(0.2);
        }
    }
    int errorsNaming(const std::string& file) const { return log.count(LogLevel::Error, file); }
    int messagesNaming(const std::string& file) const {
        int n = 0;
        for (const std::string& m : messages) {
            n += m.find(file) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> messages;
};

TEST_F(BrokenAssetsTest, ADataFileThatCannotServeStopsTheSceneChangeAndOneThatCanServesWhatItHolds) {
    for (const DataCase& c : dataCases()) {
        for (const char* stage : {"makeup", "dressup"}) {
            const SceneId target = sceneReading(c.file);
            if (target != SceneId::Makeup && std::string(stage) == "dressup") {
                continue;
            }
            SCOPED_TRACE(std::string(c.file) + ", " + c.breakage + ", " + stage);
            BrokenRoot root(c.file, c.make(BrokenRoot::original(c.file)));
            onTheHub();
            log.clear();
            messages.clear();
            engine::SettingsStore::shared().setString(Keys::Scene, "before");
            engine::SettingsStore::shared().setBool(Keys::ShowDressup, std::string(stage) == "dressup");

            const bool changed = Navigator::goTo(target, Transition::fade(0.5f));
            run(1.5);
            if (!c.serves) {
                EXPECT_FALSE(changed);
                EXPECT_EQ(sceneName(), "SelectionScene");
                EXPECT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
                EXPECT_EQ(messagesNaming(c.file), 1) << ::testing::PrintToString(messages);
                EXPECT_EQ(errorsNaming(c.file), 1) << log.above(LogLevel::Warning);
                EXPECT_EQ(engine::SettingsStore::shared().getString(Keys::Scene), "before");
                test::pressBack();
                run(0.5);
                EXPECT_TRUE(dialogShown()) << "the hub no longer answers the back key";
                continue;
            }
            EXPECT_TRUE(changed);
            EXPECT_EQ(sceneName(), ::sceneName(target));
            EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
            EXPECT_EQ(log.count(LogLevel::Error, ""), 0) << log.above(LogLevel::Error);
            playAWhile();
            if (sceneName() == ::sceneName(target)) {
                run(1.0);
                test::pressBack();
                run(0.5);
                EXPECT_TRUE(dialogShown()) << ::sceneName(target) << " no longer answers the back key";
            }
            Director::get().replaceScene(engine::Scene::create()); // leaves before the real assets return
            run(0.1);
        }
    }
}

TEST_F(BrokenAssetsTest, ARouteToAStudioThatCannotOpenLeavesTheLoadingScreenAnsweringTheBackKey) {
    BrokenRoot root("MakeupData.plist", std::nullopt);
    ASSERT_TRUE(Navigator::goTo(SceneId::Loading, Transition::fade(0.5f), Route::StudioMakeup));
    run(6.0); // the loading screen performs its route after 4 s
    EXPECT_EQ(sceneName(), "LoadingScene");
    EXPECT_EQ(messagesNaming("MakeupData.plist"), 1) << ::testing::PrintToString(messages);
    test::pressBack();
    run(0.5);
    ASSERT_TRUE(dialogShown());
    run(0.4); // the dialog's buttons slide in
    const auto yes = shown([](const engine::Node& n) { return n.picturePath() == "Dialogs/yes.png"; });
    ASSERT_FALSE(yes.empty());
    test::tap(yes.front());
    run(1.5);
    EXPECT_EQ(sceneName(), "MainMenuScene");
    Director::get().replaceScene(engine::Scene::create());
    run(0.1);
}

struct OptionalCase {
    const char* path;
    const char* breakage;
    Breakage make;
    SceneId scene; // one that asks for the path as it opens
};

TEST_F(BrokenAssetsTest, AMissingPictureSoundOrParticleDescriptionIsOneWarningAndTheSceneGoesOn) {
    const OptionalCase cases[] = {
        // Each path once: the picture cache and the mixer say a path's fault once a run.
        {"MakeupScene/bottombar.png", "missing", kMissing, SceneId::Makeup},    // drawn ten times there
        {"MakeupScene/circle.png", "not a picture", kGarbage, SceneId::Makeup}, // the nine page dots
        {"mfx/itempick.mp3", "missing", kMissing, SceneId::Makeup},
        {"mfx/itemapply.mp3", "not a sound", kGarbage, SceneId::Makeup},
        {"MakeupScene/dressblink2.plist", "missing", kMissing, SceneId::Makeup},
        {"MainMenuScene/logo.plist", "truncated", kTruncated, SceneId::MainMenu},
        {"MainMenuScene/bgshine.plist", "not a property list", kGarbage, SceneId::MainMenu},
        // Read and drawn within the engine's particle limits.
        {"FinalScene/petals.plist", "huge numbers", kHugeNumbers, SceneId::MainMenu},
    };
    for (const OptionalCase& c : cases) {
        SCOPED_TRACE(std::string(c.path) + ", " + c.breakage);
        // The real mixer on the silent device: a sound is loaded only where there is one to play.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::AudioEngine::setShared(std::make_unique<engine::SdlAudioEngine>());
        {
            BrokenRoot root(c.path, c.make(BrokenRoot::original(c.path)));
            engine::TextureCache::shared().removeAll(); // pictures are cached by their relative path
            log.clear();
            engine::Log::forgetRepeats();
            for (int visit = 0; visit < 2; ++visit) {
                Director::get().reset();
                watchSceneChanges();
                ASSERT_TRUE(Navigator::goTo(c.scene, Transition::fade(0.5f)));
                run(1.5);
                EXPECT_EQ(sceneName(), ::sceneName(c.scene));
                playAWhile();
            }
            if (std::string(c.breakage) != "huge numbers") {
                EXPECT_EQ(log.count(LogLevel::Warning, c.path), 1) << log.above(LogLevel::Warning);
            }
            EXPECT_EQ(log.count(LogLevel::Error, ""), 0) << log.above(LogLevel::Error);
            EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
            Director::get().replaceScene(engine::Scene::create());
            run(0.1);
        }
        engine::AudioEngine::setShared(nullptr);
        openWorld();
    }
}

TEST_F(BrokenAssetsTest, WithoutItsAssetFolderTheGameSaysSoAndDoesNotStart) {
    for (const char* root : {"/nonexistent/velmora-assets", ""}) {
        SCOPED_TRACE(root);
        const std::string previous = engine::FileService::shared().assetRoot();
        std::string folder = root;
        std::optional<std::string> empty;
        if (folder.empty()) {
            empty = test::temporaryFolder("empty-assets"); // there, but nothing in it
            folder = *empty;
        }
        engine::FileService::shared().setAssetRoot(folder);
        Director::get().reset();
        messages.clear();
        log.clear();
        AppDelegate app;
        EXPECT_FALSE(app.applicationDidFinishLaunching());
        engine::FileService::shared().setAssetRoot(previous);
        EXPECT_EQ(Director::get().getRunningScene(), nullptr);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(folder), std::string::npos) << messages[0];
        EXPECT_EQ(log.count(LogLevel::Error, folder), 1) << log.above(LogLevel::Warning);
    }
}

} // namespace
