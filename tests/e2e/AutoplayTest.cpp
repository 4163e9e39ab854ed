// The whole game end to end: the autoplay takes each of the hub's seven buttons from the
// application start, plays every activity of that chain and the studio to its photo, and goes back
// to the main menu. Its records show each chain's scenes in the game's play order with their
// transitions, the studio stage each chain opens on, the photo, and the flow keys of the settings
// store at every scene. Needs the built assets (the player finds its tools by their pictures).
#include "app/Autoplay.h"

#include "engine/render/TextureCache.h"
#include "support/Headless.h"
#include "support/RunRecords.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

using nlohmann::json;
using test::readLines;

// One tour of all seven buttons, played once for every test here.
class AutoplayTour : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The program's one headless window, as in every test program that draws: the GL driver is
        // loaded once and stays for the whole program.
        test::headlessWindow();
        folder.emplace("autoplay-tour");
        out = folder->path();
        app::AutoplayOptions options;
        options.outDir = out.string();
        options.shots = false; // the gallery takes the pictures; here the records count
        status = app::runAutoplay(options);
        steps = readLines(out / "autoplay.jsonl");
        scenes = readLines(out / "scenes.jsonl");
    }
    static void TearDownTestSuite() { folder.reset(); }

    // The scene changes of one chain: from the hub's button to the main menu it ends on, as
    // "Scene transition duration".
    static std::vector<std::string> chainChanges(const std::string& chain) {
        double from = -1, to = -1;
        for (const json& s : steps) {
            if (s.value("chain", "") == chain && s["event"] == "chain") {
                from = s["t"];
            }
            if (s.value("chain", "") == chain && s["event"] == "chain-end") {
                to = s["t"];
            }
        }
        std::vector<std::string> out;
        bool pastHub = false;
        for (const json& s : scenes) {
            const double t = s["t"];
            if (s["event"] != "replace" || t < from || t > to) {
                continue;
            }
            char duration[16];
            std::snprintf(duration, sizeof duration, "%.1f", s["duration"].get<double>());
            const std::string line =
                s["scene"].get<std::string>() + " " + s["transition"].get<std::string>() + " " + duration;
            // From the hub on: the main menu's play button is the same for every chain.
            if (pastHub) {
                out.push_back(line);
            }
            pastHub = pastHub || s["scene"] == "SelectionScene";
        }
        return out;
    }

    static std::vector<json> stepsOf(const std::string& chain, const std::string& event) {
        std::vector<json> out;
        for (const json& s : steps) {
            if (s.value("chain", "") == chain && s["event"] == event) {
                out.push_back(s);
            }
        }
        return out;
    }

    static inline std::optional<test::TempDir> folder;
    static inline fs::path out;
    static inline int status = -1;
    static inline std::vector<json> steps;
    static inline std::vector<json> scenes;
};

const std::vector<std::string> kFromPlucking = {
    "LoadingScene fade 0.5",   "PluckingScene fade 0.5",    "LoadingScene fade 0.5", "MassageScene fade 0.5",
    "LoadingScene fade 0.5",   "HaldiMakingScene fade 0.5", "SpaScene fade 0.5",     "LoadingScene fade 0.5",
    "HairColorScene fade 0.5", "LoadingScene fade 0.5",     "ShowerScene fade 0.5",  "LoadingScene fade 0.5",
    "MakeupScene fade 0.5",    "MainMenuScene fade 1.0"};

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST_F(AutoplayTour, PlaysEveryChainToItsEnd) {
    ASSERT_EQ(status, 0) << "autoplay.jsonl ends with: " << (steps.empty() ? json() : steps.back()).dump();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back()["event"], "end");
    std::vector<std::string> played;
    for (const json& s : steps) {
        if (s["event"] == "chain-end") {
            played.push_back(s["chain"]);
        }
    }
    EXPECT_EQ(played, (std::vector<std::string>{"mehndi", "spa", "haircolor", "car", "wedding", "dressup",
                                                "makeup"}));
    // The start: the splash for 3 s, then the menu under a fade of 0.5.
    ASSERT_GE(scenes.size(), 4u);
    EXPECT_EQ(scenes[0]["scene"], "SplashScene");
    EXPECT_EQ(scenes[0]["transition"], "none");
    EXPECT_EQ(scenes[2]["scene"], "MainMenuScene");
    EXPECT_NEAR(scenes[2]["t"].get<double>(), 3.0, 1e-3);
}

TEST_F(AutoplayTour, EachChainVisitsTheScenesOfThePlayOrder) {
    const std::vector<std::string> mehndi =
        concat({"LoadingScene fade 0.5", "ThaalScene fade 0.5", "LoadingScene fade 0.5",
                "MehndiScene fade 0.5", "MehndiWashScene fade 0.5"},
               kFromPlucking);
    const std::vector<std::string> studio = {"LoadingScene fade 0.5", "MakeupScene fade 0.5",
                                             "MainMenuScene fade 1.0"};
    const std::map<std::string, std::vector<std::string>> expected = {
        {"mehndi", mehndi},
        {"spa", kFromPlucking},
        {"haircolor",
         {"LoadingScene fade 0.5", "HairColorScene fade 0.5", "LoadingScene fade 0.5", "ShowerScene fade 0.5",
          "LoadingScene fade 0.5", "MakeupScene fade 0.5", "MainMenuScene fade 1.0"}},
        {"car",
         {"LoadingScene fade 0.5", "CarScene fade 0.5", "LoadingScene fade 0.5", "MakeupScene fade 0.5",
          "MainMenuScene fade 1.0"}},
        {"wedding", studio},
        {"dressup", studio},
        {"makeup", studio},
    };
    for (const auto& [chain, changes] : expected) {
        EXPECT_EQ(chainChanges(chain), changes) << chain;
    }
    // Every chain is entered the same way: play flips to the hub.
    int flips = 0;
    for (const json& s : scenes) {
        flips += s["event"] == "replace" && s["scene"] == "SelectionScene" && s["transition"] == "flip";
    }
    EXPECT_EQ(flips, 7);
}

TEST_F(AutoplayTour, EachChainOpensTheStudioOnItsStageAndEndsOnTheFinale) {
    const std::map<std::string, std::vector<std::string>> expected = {
        {"mehndi", {"makeup", "dressup", "car", "finale"}},
        {"spa", {"makeup", "dressup", "car", "finale"}},
        {"haircolor", {"makeup", "dressup", "car", "finale"}},
        {"car", {"finale"}},
        {"wedding", {"finale"}},
        {"dressup", {"dressup", "car", "finale"}},
        {"makeup", {"makeup", "dressup", "car", "finale"}},
    };
    for (const auto& [chain, stages] : expected) {
        std::vector<std::string> seen;
        for (const json& s : stepsOf(chain, "stage")) {
            seen.push_back(s["stage"]);
        }
        EXPECT_EQ(seen, stages) << chain;
    }
}

TEST_F(AutoplayTour, EveryFinaleSavesItsPhoto) {
    int saves = 0;
    for (const json& h : readLines(out / "host.jsonl")) {
        saves += h["method"] == "saveScreenShot";
    }
    EXPECT_EQ(saves, 7);
    const std::string photo = test::readAll(out / "writable" / "Velmora.jpg");
    ASSERT_GT(photo.size(), 1000u);
    EXPECT_EQ(static_cast<unsigned char>(photo[0]), 0xFF); // a JPEG
    EXPECT_EQ(static_cast<unsigned char>(photo[1]), 0xD8);
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(out / "Pictures" / "Velmora")) {
        copies += entry.path().extension() == ".jpg";
    }
    EXPECT_EQ(copies, 7); // the desktop host copies each one, never over another
}

TEST_F(AutoplayTour, TheSettingsStoreCarriesTheFlowKeys) {
    const std::set<std::string> writesScene = {"MakeupScene",   "MassageScene",  "HaldiMakingScene",
                                               "SpaScene",      "PluckingScene", "ShowerScene",
                                               "HairColorScene"};
    const std::set<std::string> clearsDressup = {"MehndiScene", "MehndiWashScene", "ThaalScene"};
    std::string lastScene;
    bool reviewed = false;
    for (const json& s : steps) {
        if (s["event"] == "stage" && s["stage"] == "dressup") {
            // The first dress-up of the run asks for the review and says so in the store.
            EXPECT_TRUE(s["flow"]["In App Review"]) << s.dump();
            reviewed = true;
        }
        if (s["event"] == "stage" && s["stage"] == "car") {
            EXPECT_EQ(s["flow"]["Scene"], "FinalScene") << s.dump(); // left dress-up for the car
        }
        if (s["event"] == "stage") {
            lastScene = s["flow"]["Scene"];
        }
        if (s["event"] != "scene") {
            continue;
        }
        const std::string scene = s["scene"];
        const json& flow = s["flow"];
        SCOPED_TRACE(s.dump());
        if (!reviewed) {
            EXPECT_FALSE(flow["In App Review"]);
        }
        if (scene == "MainMenuScene") {
            EXPECT_FALSE(flow["Was In GamePlay"]); // cleared once its entry has finished
        }
        if (scene == "SelectionScene") {
            EXPECT_TRUE(flow["Was In GamePlay"]); // the play button
            EXPECT_FALSE(flow["Show Dressup"]);
            EXPECT_FALSE(flow["Show FinalScene"]);
        }
        if (writesScene.count(scene)) {
            EXPECT_EQ(flow["Scene"], scene);
            EXPECT_TRUE(flow["Was In GamePlay"]);
        } else if (scene != "SplashScene") {
            EXPECT_EQ(flow["Scene"], lastScene); // left as the last activity wrote it
        }
        if (clearsDressup.count(scene)) {
            EXPECT_FALSE(flow["Show Dressup"]);
        }
        lastScene = flow["Scene"];
    }
    EXPECT_TRUE(reviewed);
    // The studio's entry mode is what the route wrote: 1 the finale, 2 dress-up, 3 makeup.
    const std::map<std::string, std::pair<bool, bool>> entry = {
        // chain: Show Dressup, Show FinalScene
        {"mehndi", {false, false}}, {"spa", {false, false}},    {"haircolor", {false, false}},
        {"car", {false, true}},     {"wedding", {false, true}}, {"dressup", {true, false}},
        {"makeup", {false, false}}};
    for (const auto& [chain, keys] : entry) {
        bool found = false;
        for (const json& s : stepsOf(chain, "scene")) {
            if (s["scene"] == "MakeupScene") {
                EXPECT_EQ(s["flow"]["Show Dressup"], keys.first) << chain;
                EXPECT_EQ(s["flow"]["Show FinalScene"], keys.second) << chain;
                found = true;
            }
        }
        EXPECT_TRUE(found) << chain;
    }
    // The wedding button writes the finale's key before the loading scene is even built.
    const std::vector<json> wedding = stepsOf("wedding", "scene");
    ASSERT_GE(wedding.size(), 2u);
    EXPECT_EQ(wedding[1]["scene"], "LoadingScene");
    EXPECT_TRUE(wedding[1]["flow"]["Show FinalScene"]);
}

// Run after run: a second tour of the same button plays as the first; the review is asked once.
TEST(AutoplayRounds, TheSecondRoundPlaysLikeTheFirst) {
    test::headlessWindow();
    const test::TempDir folder("autoplay-rounds");
    const fs::path out = folder.path();
    app::AutoplayOptions options;
    options.outDir = out.string();
    options.shots = false;
    options.rounds = 2;
    options.buttons = {Route::StudioDressup}; // dress-up: the studio's longest way that skips the activities
    ASSERT_EQ(app::runAutoplay(options), 0);
    int ends = 0, menus = 0, rates = 0;
    for (const json& s : readLines(out / "autoplay.jsonl")) {
        ends += s["event"] == "chain-end";
        menus += s["event"] == "scene" && s["scene"] == "MainMenuScene";
    }
    for (const json& h : readLines(out / "host.jsonl")) {
        rates += h["method"] == "showReviewDialog";
    }
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(menus, 3);
    EXPECT_EQ(rates, 1); // once a run of the application
}

// The player finds its tools where the window puts them: the same chain in another frame.
TEST(AutoplaySizes, PlaysInAWindowOfAnotherShape) {
    test::headlessWindow();
    const test::TempDir folder("autoplay-size");
    const fs::path out = folder.path();
    app::AutoplayOptions options;
    options.outDir = out.string();
    options.shots = false;
    options.width = 480;
    options.height = 800;
    options.buttons = {Route::StudioMakeup}; // makeup: every stage of the studio
    ASSERT_EQ(app::runAutoplay(options), 0);
    std::vector<std::string> stages;
    for (const json& s : readLines(out / "autoplay.jsonl")) {
        if (s["event"] == "stage") {
            stages.push_back(s["stage"]);
        }
    }
    EXPECT_EQ(stages, (std::vector<std::string>{"makeup", "dressup", "car", "finale"}));
}

// Fixed steps and the seed alone decide a run: the same seed plays the same game, record for record.
TEST(AutoplayRecords, TheSameSeedPlaysTheSameGame) {
    test::headlessWindow();
    std::vector<std::string> records[2];
    for (int run = 0; run < 2; ++run) {
        const test::TempDir folder("autoplay-same-" + std::to_string(run));
        const fs::path out = folder.path();
        app::AutoplayOptions options;
        options.outDir = out.string();
        options.shots = false;
        options.seed = 7;
        options.buttons = {Route::StudioFinale, Route::Car}; // wedding, car
        ASSERT_EQ(app::runAutoplay(options), 0);
        for (const char* file :
             {"scenes.jsonl", "host.jsonl", "audio.jsonl", "autoplay.jsonl", "settings.json"}) {
            records[run].push_back(test::readAll(out / file));
        }
    }
    ASSERT_FALSE(records[0][0].empty());
    EXPECT_EQ(records[0], records[1]);
}

// The photo's preview is shot once the camera's flash is over, not under it: the shot is about as
// bright as the one before the camera was pressed (under the flash it is about a third of it).
TEST(AutoplayShots, ThePhotoIsShotOnceTheFlashIsOver) {
    test::headlessWindow();
    const test::TempDir folder("autoplay-photo");
    const fs::path out = folder.path();
    app::AutoplayOptions options;
    options.outDir = out.string();
    options.buttons = {Route::StudioFinale}; // wedding: straight to the finale
    // pictures an earlier run of this program loaded were shown by that run's window, now gone
    engine::TextureCache::shared().removeAll();
    ASSERT_EQ(app::runAutoplay(options), 0);
    std::map<std::string, fs::path> shots;
    for (const auto& entry : fs::directory_iterator(out)) {
        const std::string name = entry.path().filename().string();
        for (const char* moment : {"celebrating", "photo"}) {
            if (name.ends_with(std::string("-") + moment + ".png")) {
                shots[moment] = entry.path();
            }
        }
    }
    ASSERT_EQ(shots.size(), 2u);
    const auto brightness = [](const fs::path& file) { // the mean of every channel of every pixel
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        double sum = 0;
        for (int y = 0; rgba && y < rgba->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w * 4; x += 4) {
                sum += row[x] + row[x + 1] + row[x + 2];
            }
        }
        const double mean = rgba ? sum / (3.0 * rgba->w * rgba->h) : 0;
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        return mean;
    };
    EXPECT_GT(brightness(shots["photo"]), 0.8 * brightness(shots["celebrating"]));
}
