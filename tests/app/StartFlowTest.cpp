// The committed play scripts of scripts/runs/ against the real game: their records show the
// messages, sounds and scene changes of the start-up, the menus, the hub and the loading scene in
// order. Needs the built assets (the buttons are hit where their pictures are).
#include "app/ScriptRunner.h"
#include "support/RunRecords.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

using test::readLines;

// "what@t" for each record, the way a reader follows the run.
std::vector<std::string> scenes(const fs::path& out) {
    std::vector<std::string> seen;
    for (const auto& l : readLines(out / "scenes.jsonl")) {
        seen.push_back(l["event"].get<std::string>() + " " + l["scene"].get<std::string>() +
                       (l.contains("transition") ? " " + l["transition"].get<std::string>() : ""));
    }
    return seen;
}

std::vector<std::string> methods(const fs::path& out) {
    std::vector<std::string> seen;
    for (const auto& l : readLines(out / "host.jsonl")) {
        std::string m = l["method"];
        if (m == "logEvent") {
            m += ":" + l["params"]["Event Name"].get<std::string>();
        }
        seen.push_back(m);
    }
    return seen;
}

double timeOf(const fs::path& file, const std::string& key, const std::string& value) {
    for (const auto& l : readLines(file)) {
        if (l.contains(key) && l[key] == value) {
            return l["t"];
        }
    }
    return -1;
}

class StartFlowTest : public testing::Test {
protected:
    int play(const std::string& script, const std::string& start = {}) {
        return playFile(std::string(VELMORA_SOURCE_DIR) + "/scripts/runs/" + script, start);
    }
    int playFile(const std::string& path, const std::string& start = {}) {
        app::RunnerOptions options;
        options.scriptPath = path;
        options.outDir = out.string();
        options.startScene = start;
        return app::runScript(options);
    }
    test::TempDir folder{"flow"};
    const fs::path out = folder.path();
};

} // namespace

TEST_F(StartFlowTest, FromTheStartThroughTheMenusToTheLoadingScene) {
    ASSERT_EQ(play("start-to-loading.txt"), 0);
    EXPECT_EQ(scenes(out), (std::vector<std::string>{"replace SplashScene none", "entered SplashScene",
                                                     "replace MainMenuScene fade", "entered MainMenuScene",
                                                     "replace SelectionScene flip", "entered SelectionScene",
                                                     "replace LoadingScene fade", "entered LoadingScene",
                                                     "replace MakeupScene fade", "entered MakeupScene"}));
    EXPECT_NEAR(timeOf(out / "scenes.jsonl", "scene", "MainMenuScene"), 3.0, 1e-3);
    EXPECT_EQ(methods(out),
              (std::vector<std::string>{"logEvent:MainMenu", "logEvent:Play Button Clicked", "hideBannerAd",
                                        "hideAppLovinBannerAd", "showNativeAd", "dismissNativeAd",
                                        "showBannerAd", "showAdMobInterstitial"}));
    // The loading scene routes 4 s after it was built, with the gameplay tune.
    const double loading = timeOf(out / "host.jsonl", "method", "showNativeAd");
    EXPECT_NEAR(timeOf(out / "host.jsonl", "method", "dismissNativeAd") - loading, 4.0, 1e-3);
    EXPECT_NEAR(timeOf(out / "audio.jsonl", "path", "mfx/gp.mp3") - loading, 4.0, 1e-3);

    // The sounds: the menu tune, a dialog's open and close with the music lowered between, the
    // one confirming button sound of the sound switch, the hub's button.
    std::vector<std::string> audio;
    for (const auto& l : readLines(out / "audio.jsonl")) {
        audio.push_back(
            l["op"].get<std::string>() + (l.contains("path") ? " " + l["path"].get<std::string>() : "") +
            (l.contains("volume") ? " " + std::to_string(l["volume"].get<double>()).substr(0, 3) : ""));
    }
    std::erase(audio, "effect mfx/fireworks.mp3");
    EXPECT_EQ(audio, (std::vector<std::string>{
                         "music mfx/music.mp3", "music-volume 0.2", "effect mfx/playclick.mp3",
                         "effect mfx/diaclose.mp3", "music-volume 1.0", "effect mfx/btn.mp3",
                         "music-volume 0.2", "effect mfx/playclick.mp3", "effect mfx/diaclose.mp3",
                         "music-volume 1.0", "effect mfx/btn.mp3", "music mfx/gp.mp3",
                         // route 3 opens the makeup studio, which readies its sounds
                         "effects-volume 1.0", "preload mfx/itempick.mp3", "preload mfx/itemapply.mp3",
                         "preload mfx/spray.mp3", "preload mfx/shimmer.mp3", "preload mfx/itempick.mp3",
                         "preload mfx/itemapply.mp3", "preload mfx/tap2.mp3"}));
    for (const char* shot : {"splash", "main-menu", "exit-dialog", "hub", "main-menu-dialog", "loading"}) {
        EXPECT_TRUE(fs::exists(out / (std::string(shot) + ".png"))) << shot;
    }
}

TEST_F(StartFlowTest, ReturnFromGameplayRatesThenAsksForTheInterstitial) {
    ASSERT_EQ(play("return-from-gameplay.txt", "SelectionScene"), 0);
    EXPECT_EQ(methods(out), (std::vector<std::string>{"logEvent:Back To MainMenu Scene", "logEvent:MainMenu",
                                                      "showBannerAd", "showAdMobInterstitial",
                                                      "logEvent:Rate Button Clicked", "rateApp"}));
    const double menu = timeOf(out / "host.jsonl", "method", "logEvent");
    const auto host = readLines(out / "host.jsonl");
    EXPECT_NEAR(host[3]["t"].get<double>() - menu, 1.0, 1e-3); // once the fade of 1.0 has finished
    EXPECT_TRUE(host[3]["params"]["Ad Num"].is_number_integer());
    std::ifstream settingsFile(out / "settings.json");
    const auto settings = nlohmann::json::parse(settingsFile);
    EXPECT_EQ(settings["MM Ad"], 1);
    EXPECT_EQ(settings["MM Dialog"], 1);
    EXPECT_EQ(settings["Was In GamePlay"], false);
}

TEST_F(StartFlowTest, TheReadmeExampleRunsAsWritten) {
    const std::string script = test::readmeExampleScript(std::string(VELMORA_SOURCE_DIR) + "/README.md");
    ASSERT_FALSE(script.empty());
    fs::create_directories(out);
    const fs::path file = out / "readme-example.txt";
    std::ofstream(file) << script;
    ASSERT_EQ(playFile(file.string()), 0);
    EXPECT_TRUE(fs::exists(out / "menu.png"));
    EXPECT_TRUE(fs::exists(out / "hub.json"));
    const auto settings = nlohmann::json::parse(test::readAll(out / "settings.json"));
    EXPECT_EQ(settings["MfxOff"], true); // the line with a comment after its bool took effect
}
