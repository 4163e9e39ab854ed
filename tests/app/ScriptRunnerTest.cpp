// The script runner end to end: a probe scene that sends a message, plays sounds, shows a message
// box, answers touches and changes scene; the records it leaves, their exact format, and that two
// runs of the same script and seed are byte-identical.
#include "app/ScriptRunner.h"

#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/storage/FileService.h"
#include "engine/storage/SettingsStore.h"
#include "support/RunRecords.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Sends what it sees to the host so the records show it.
class RunnerProbeScene : public Layer {
public:
    static std::shared_ptr<Scene> scene() { return Scene::withLayer<RunnerProbeScene>(); }
    std::string className() const override { return "RunnerProbeScene"; }

    // Everything the records are checked for starts here. The message and the music come at time
    // 0, the effect and the message box at 0.5 s, and the scene change at 1.0 s. Moving a delay
    // shifts the times that the record test expects and the point at which the script takes its
    // tree.
    bool init() override {
        setTag(42);
        // One value of each JSON type the records must keep apart: integer, boolean and string.
        // The roll draws on the game's random source, which is how a different seed becomes
        // visible in the host record.
        MessageBridge::shared().send("probe",
                                     Value(ValueMap{{"count", 3},
                                                    {"on", true},
                                                    {"name", "Velmora"},
                                                    {"roll", static_cast<int>(Random::next() % 1000)}}));
        AudioEngine::shared().playMusic("mfx/music.mp3", true);
        auto listener = TouchListener::create();
        listener->onTouchBegan = [](const Touch& t) {
            report("began", t.getLocation());
            return true;
        };
        listener->onTouchMoved = [](const Touch& t) { report("moved", t.getLocation()); };
        listener->onTouchEnded = [](const Touch& t) { report("ended", t.getLocation()); };
        addTouchListener(listener);
        auto keys = KeyListener::create();
        // Turns the script's back command into a host message, so it can be found in order among
        // the touches.
        keys->onKeyReleased = [](KeyEvent&) { MessageBridge::shared().send("back"); };
        addKeyListener(keys);
        // Echoes only the Value field of the reply, which proves that the script's JSON came
        // through the bridge with its type intact. The lambda captures nothing, so it holds no
        // pointer to the layer.
        MessageBridge::shared().addHandler(
            "Probe", "probeReply",
            [](Node*, const Value& v) {
                MessageBridge::shared().send("replied", Value(ValueMap{{"Value", v["Value"]}}));
            },
            this);
        runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([] {
                                       AudioEngine::shared().playEffect("mfx/btn.mp3", false);
                                       MessageBox::show("Hello there", "Probe");
                                   }),
                                   DelayTime::create(0.5), CallFunc::create([] {
                                       Director::get().replaceScene(RunnerEndScene(), TransitionKind::Fade,
                                                                    0.5f);
                                   })));
        return true;
    }

    // Only declared here, because its body needs RunnerEndLayer, which is defined after this
    // class.
    static std::shared_ptr<Scene> RunnerEndScene();

private:
    // Static, so the touch lambdas can call it without capturing the layer. The position goes out
    // as the listener sees it, in window points, not in the script's design points.
    static void report(const char* phase, Vec2 p) {
        MessageBridge::shared().send("touch", Value(ValueMap{{"phase", phase}, {"x", p.x}, {"y", p.y}}));
    }
};

class RunnerEndLayer : public Layer {
public:
    std::string className() const override { return "RunnerEndScene"; }
    bool init() override {
        // Ends the game by itself while the script is still in its long wait, so the commands
        // after that wait must not run.
        runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create([] { Director::get().end(); })));
        return true;
    }
};

std::shared_ptr<Scene> RunnerProbeScene::RunnerEndScene() {
    return Scene::withLayer<RunnerEndLayer>();
}

using test::readAll;

using test::readLines;

class ScriptRunnerTest : public testing::Test {
protected:
    // Writes the script beside its output folder, runs it and hands back the runner's exit status.
    // The out name serves both as script file name and as record folder, so runs within one test
    // need different names. The probe scene is passed as a factory; another start name is left for
    // the runner to look up, which is how the unknown scene is tested.
    int run(const std::string& script, const std::string& out, const std::string& start = "RunnerProbeScene",
            uint32_t seed = 1) {
        const fs::path scriptPath = root / (out + ".txt");
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the runner reads it.
        std::ofstream(scriptPath) << script;
        app::RunnerOptions options;
        options.scriptPath = scriptPath.string();
        options.outDir = (root / out).string();
        if (start == "RunnerProbeScene") {
            options.startFactory = [] { return RunnerProbeScene::scene(); };
        } else {
            options.startScene = start;
        }
        options.seed = seed;
        options.width = 320; // half the design frame: points are converted
        options.height = 480;
        return app::runScript(options);
    }

    // Must stay declared before root, whose initialiser calls it: members are initialised in the
    // order of declaration. Each test gets a new fixture and so a folder of its own.
    test::TempDir folder{"runner"};
    const fs::path root = folder.path();
};

// The timing matters. The touches, the 0.1 s drag and the 0.1 s wait put the tree and the first
// shot at roughly 0.2 s, before the message box at 0.5 s and the scene change at 1.0 s. The long
// wait then spans the fade and the end scene's one second, so the game ends inside it and the last
// shot is never reached.
const char* kScript = "setting MM Ad int 7\n"
                      "setting Scene string Makeup Scene\n"
                      "tap 320 480\n"
                      "drag 0 0 640 960 4 0.1\n"
                      "back\n"
                      "reply probeReply {\"Value\": true}\n"
                      "wait 0.1\n"
                      "tree start\n"
                      "shot start\n"
                      "wait 0.5\n"
                      "wait 10\n"
                      "shot never\n";

} // namespace

TEST_F(ScriptRunnerTest, RecordsEverythingInTheirExactFormat) {
    ASSERT_EQ(run(kScript, "a"), 0);
    const fs::path out = root / "a";

    const auto host = readLines(out / "host.jsonl");
    ASSERT_GE(host.size(), 9u);
    EXPECT_EQ(host[0]["method"], "probe");
    // The message is sent from init, before any frame has advanced the clock.
    EXPECT_EQ(host[0]["t"], 0);
    EXPECT_TRUE(host[0]["params"]["count"].is_number_integer());
    EXPECT_EQ(host[0]["params"]["count"], 3);
    EXPECT_TRUE(host[0]["params"]["on"].is_boolean());
    EXPECT_EQ(host[0]["params"]["name"], "Velmora");
    // The tap at the design centre lands at the centre of the 320 × 480 window.
    EXPECT_EQ(host[1]["params"], (nlohmann::json{{"phase", "began"}, {"x", 160.0}, {"y", 240.0}}));
    EXPECT_EQ(host[2]["params"]["phase"], "ended");
    // A tap is a touch down and its release one frame later, at 60 frames a second.
    EXPECT_NEAR(host[2]["t"].get<double>(), 1.0 / 60, 1e-4);
    // The drag: down, four evenly spaced moves over 0.1 s, up at the end point.
    EXPECT_EQ(host[3]["params"]["phase"], "began");
    // The drag covers 640 design points in four moves, 160 each, which is 80 in a window of half
    // the width. The moves therefore land at 80, 160, 240 and 320, in records 4 to 7.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(host[3 + i]["params"]["phase"], "moved");
        EXPECT_FLOAT_EQ(host[3 + i]["params"]["x"].get<float>(), 80.0f * i);
    }
    // Measured from the touch down to the last move; the release is the record after that.
    EXPECT_NEAR(host[7]["t"].get<double>() - host[3]["t"].get<double>(), 0.1, 1e-3);
    EXPECT_EQ(host[8]["params"]["phase"], "ended");
    EXPECT_EQ(host[9]["method"], "back");
    EXPECT_EQ(host[10]["method"], "replied");
    EXPECT_EQ(host[10]["params"]["Value"], true);

    const auto audio = readLines(out / "audio.jsonl");
    ASSERT_EQ(audio.size(), 2u);
    // The whole record is compared, so an additional field would fail too: music carries no id,
    // while the effect below is numbered from 1.
    EXPECT_EQ(audio[0],
              (nlohmann::json{{"t", 0}, {"op", "music"}, {"path", "mfx/music.mp3"}, {"loop", true}}));
    EXPECT_EQ(audio[1]["op"], "effect");
    EXPECT_EQ(audio[1]["id"], 1);
    EXPECT_EQ(audio[1]["loop"], false);
    EXPECT_NEAR(audio[1]["t"].get<double>(), 0.5, 1e-3);

    const auto messages = readLines(out / "messages.jsonl");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["title"], "Probe");
    EXPECT_EQ(messages[0]["text"], "Hello there");

    const auto scenes = readLines(out / "scenes.jsonl");
    // Two records for each scene: the request to replace, then the entry. The first scene is also
    // recorded as a replace, with no transition.
    ASSERT_EQ(scenes.size(), 4u);
    EXPECT_EQ(scenes[0]["event"], "replace");
    EXPECT_EQ(scenes[0]["scene"], "RunnerProbeScene");
    EXPECT_EQ(scenes[0]["transition"], "none");
    EXPECT_EQ(scenes[1]["event"], "entered");
    // The time is copied from the record itself, which leaves it open while the other fields must
    // match exactly and no further one may appear.
    EXPECT_EQ(scenes[2], (nlohmann::json{{"t", scenes[2]["t"]},
                                         {"event", "replace"},
                                         {"scene", "RunnerEndScene"},
                                         {"transition", "fade"},
                                         {"duration", 0.5}}));
    EXPECT_EQ(scenes[3]["event"], "entered");
    // The new scene counts as entered when the fade is over, half a second after the request, not
    // when the change is asked for.
    EXPECT_NEAR(scenes[3]["t"].get<double>() - scenes[2]["t"].get<double>(), 0.5, 1e-3);

    // Both the key and the string value contain a space, so this also checks that the script line
    // was split at its type word.
    const auto settings = nlohmann::json::parse(readAll(out / "settings.json"));
    EXPECT_EQ(settings["MM Ad"], 7);
    EXPECT_EQ(settings["Scene"], "Makeup Scene");

    const auto tree = nlohmann::json::parse(readAll(out / "start.json"));
    EXPECT_EQ(tree["kind"], "scene");
    ASSERT_EQ(tree["children"].size(), 1u);
    const auto& layer = tree["children"][0];
    EXPECT_EQ(layer["kind"], "layer");
    EXPECT_EQ(layer["class"], "RunnerProbeScene");
    EXPECT_EQ(layer["tag"], 42);
    EXPECT_EQ(layer["shown"], true);
    // A node without a picture is written with an explicit null.
    EXPECT_EQ(layer["picture"], nullptr);
    EXPECT_EQ(layer["box"], (nlohmann::json{0, 0, 640, 960})); // design points, whatever the window

    EXPECT_TRUE(fs::exists(out / "start.png"));
    // The game ended itself during the long wait: the rest of the script was skipped.
    EXPECT_FALSE(fs::exists(out / "never.png"));
    EXPECT_TRUE(fs::is_directory(out / "writable"));
}

TEST_F(ScriptRunnerTest, SameScriptAndSeedGiveIdenticalRecords) {
    ASSERT_EQ(run(kScript, "first"), 0);
    ASSERT_EQ(run(kScript, "second"), 0);
    for (const char* file :
         {"host.jsonl", "audio.jsonl", "scenes.jsonl", "messages.jsonl", "settings.json"}) {
        // The raw text is compared, not the parsed JSON, so a change in field order or number
        // format between runs also shows.
        EXPECT_EQ(readAll(root / "first" / file), readAll(root / "second" / file)) << file;
        // Two empty records would compare equal, so each one must hold something.
        EXPECT_FALSE(readAll(root / "first" / file).empty()) << file;
    }
    // The seed reaches the game's random source.
    ASSERT_EQ(run(kScript, "other", "RunnerProbeScene", 99), 0);
    // The first host record is the probe message. Its roll is reduced to 0 to 999, so two seeds
    // can happen to give the same number; whoever changes either seed must check that the rolls
    // still differ.
    EXPECT_NE(readLines(root / "first" / "host.jsonl")[0]["params"]["roll"],
              readLines(root / "other" / "host.jsonl")[0]["params"]["roll"]);
}

TEST_F(ScriptRunnerTest, BadScriptsAndUnknownScenesExitWithStatus2) {
    EXPECT_EQ(run("wait 1\nmove 10 10\n", "bad"), 2); // a move without a touch down
    EXPECT_EQ(run("wait 1\nfly 1\n", "bad2"), 2);
    EXPECT_EQ(run("wait 1\n", "bad3", "NoSuchScene"), 2);
    // The status was checked just above; this run is repeated only to read what it prints.
    testing::internal::CaptureStderr();
    run("wait 1\n", "bad4", "NoSuchScene");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("MainMenuScene"), std::string::npos) << err; // the known names are listed
}

TEST_F(ScriptRunnerTest, AFolderNamedAsTheScriptIsRefused) {
    fs::create_directories(root / "folder");
    app::RunnerOptions options;
    options.scriptPath = (root / "folder").string();
    options.outDir = (root / "out").string();
    options.startFactory = [] { return RunnerProbeScene::scene(); };
    // Has to exist before the run, so that it catches the error logged during it.
    LogCapture log;
    EXPECT_EQ(app::runScript(options), 2);
    EXPECT_EQ(log.count(LogLevel::Error, "folder: not a regular file"), 1);
    // The script is refused before the output folder is made, so a bad path leaves nothing behind.
    EXPECT_FALSE(fs::exists(root / "out"));
}

// Bytes that are not UTF-8 reach the store from other places than a script (an outside file's
// key): the records still get written, with the bytes replaced, rather than the writer throwing
// and leaving settings.json empty.
TEST_F(ScriptRunnerTest, SettingsThatAreNotUtf8StillLeaveTheirRecord) {
    app::RunnerOptions options;
    std::ofstream(root / "s.txt") << "setting plain string fine\nwait 0.1\n";
    options.scriptPath = (root / "s.txt").string();
    options.outDir = (root / "out").string();
    options.startFactory = [] {
        // Set inside the factory, and so during the run, because a script line holding these bytes
        // would already be refused by the parser.
        SettingsStore::shared().setString("odd", "\xC3\x28");
        return RunnerProbeScene::scene();
    };
    ASSERT_EQ(app::runScript(options), 0);
    // Parsing throws on an empty or broken file, so reaching the checks below already shows that a
    // whole record was written.
    const nlohmann::json settings = nlohmann::json::parse(readAll(root / "out" / "settings.json"));
    EXPECT_EQ(settings["plain"], "fine");
    // C3 opens a two-byte sequence, but 28 is a plain bracket and cannot continue it. Only the C3
    // becomes the replacement character EF BF BD, and the bracket stays.
    EXPECT_EQ(settings["odd"], "\xEF\xBF\xBD(");
}

namespace {

// Writes a photo where the game writes it and asks the host to save it, as the finale does.
class PhotoProbeScene : public Layer {
public:
    std::string className() const override { return "PhotoProbeScene"; }
    void onEnter() override {
        Layer::onEnter();
        // The file must be written and closed before the message goes out, since the host copies
        // it in answer to that message.
        std::ofstream(fs::path(FileService::shared().writableDirectory()) / "Velmora.jpg") << "photo bytes";
        MessageBridge::shared().send("saveScreenShot");
    }
};

} // namespace

TEST_F(ScriptRunnerTest, ASavedPhotoIsCopiedIntoTheRunsPicturesFolderAsTheDesktopDoes) {
    const fs::path scriptPath = root / "photo.txt";
    std::ofstream(scriptPath) << "wait 0.1\n";
    app::RunnerOptions options;
    options.scriptPath = scriptPath.string();
    options.outDir = (root / "photo").string();
    options.startFactory = [] { return Scene::withLayer<PhotoProbeScene>(); };
    ASSERT_EQ(app::runScript(options), 0);
    std::vector<fs::path> copies;
    // Iterating throws if the folder was never made, which fails the test. The copy's name is left
    // open; only the count, the extension and the bytes are checked.
    for (const auto& entry : fs::directory_iterator(root / "photo" / "Pictures" / "Velmora")) {
        copies.push_back(entry.path());
    }
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].extension(), ".jpg");
    std::stringstream bytes;
    bytes << std::ifstream(copies[0]).rdbuf();
    EXPECT_EQ(bytes.str(), "photo bytes");
}
