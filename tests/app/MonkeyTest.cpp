// The monkey player: a seed replays the same run; its closing check finds the way out of a real
// scene and reports a scene that no longer answers; options that name nothing are refused.
#include "app/Monkey.h"

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchListener.h"
#include "engine/particles/ParticleSystem.h"
#include "support/Headless.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

// A screen that swallows every touch and offers nothing: no buttons, no dialog, no way on.
class DeadEndScene : public engine::Layer {
public:
    std::string className() const override { return "DeadEndScene"; }
    bool init() override {
        auto listener = engine::TouchListener::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [](const engine::Touch&) { return true; };
        addTouchListener(listener);
        return true;
    }
};

app::MonkeyOptions quick(const std::string& start, double minutes, uint32_t seed = 7) {
    app::MonkeyOptions options;
    options.outDir = test::temporaryFolder("monkey-" + start);
    options.startScene = start;
    options.minutes = minutes;
    options.seed = seed;
    return options;
}

TEST(MonkeyTest, ASeedReplaysTheSameRunAndTheMainMenuStillLeadsOut) {
    app::MonkeyFigures first, second;
    ASSERT_EQ(app::runMonkey(quick("MainMenuScene", 0.3), &first), 0) << first.exitPath;
    ASSERT_EQ(app::runMonkey(quick("MainMenuScene", 0.3), &second), 0) << second.exitPath;
    EXPECT_TRUE(first.exitFound);
    EXPECT_GE(first.frames, 18 * 60);
    EXPECT_GT(first.downs, 10);
    EXPECT_GT(first.moves, first.downs);
    EXPECT_GT(first.buttonTaps, 0);
    EXPECT_GT(first.sceneChanges, 0);
    EXPECT_GT(first.peakNodes, 1u);
    EXPECT_GT(first.peakParticles, 0u); // the main menu's shine and petals
    EXPECT_LE(first.peakParticles, engine::ParticleSystem::kSceneParticleBudget);
    EXPECT_EQ(first.peakParticles, second.peakParticles);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.downs, second.downs);
    EXPECT_EQ(first.moves, second.moves);
    EXPECT_EQ(first.backs, second.backs);
    EXPECT_EQ(first.sceneChanges, second.sceneChanges);
    EXPECT_EQ(first.exitPath, second.exitPath);

    app::MonkeyFigures other;
    ASSERT_EQ(app::runMonkey(quick("MainMenuScene", 0.3, 8), &other), 0) << other.exitPath;
    EXPECT_NE(other.moves, first.moves);
}

TEST(MonkeyTest, AScreenWithNoWayOutFailsTheRun) {
    app::MonkeyOptions options = quick("", 0.05);
    options.startFactory = [] { return engine::Scene::withLayer<DeadEndScene>(); };
    app::MonkeyFigures figures;
    EXPECT_EQ(app::runMonkey(options, &figures), 1);
    EXPECT_FALSE(figures.exitFound);
    EXPECT_NE(figures.exitPath.find("stuck"), std::string::npos) << figures.exitPath;
    EXPECT_GT(figures.backs, 0);
}

TEST(MonkeyTest, UnknownScenesAndStagesAreRefused) {
    EXPECT_EQ(app::runMonkey(quick("NoSuchScene", 0.05)), 2);
    app::MonkeyOptions stage = quick("MakeupScene", 0.05);
    stage.stage = "wedding";
    EXPECT_EQ(app::runMonkey(stage), 2);
    stage = quick("SpaScene", 0.05);
    stage.stage = "dressup"; // only the studio has stages
    EXPECT_EQ(app::runMonkey(stage), 2);
}

} // namespace

// Without --out the run's folder is a new one of its own, never one someone left in the shared
// temporary directory under the name a run of this process would have taken; it goes at the end.
TEST(MonkeyTest, TheDefaultFolderIsNewAndGoesAtTheEnd) {
    test::TempDir temp("monkey-default");
    test::TempDir victim("monkey-victim");
    std::filesystem::create_directory_symlink(victim.path(),
                                              temp / ("velmora-run-" + std::to_string(::getpid())));
    app::MonkeyOptions options = quick("MainMenuScene", 0.02);
    options.outDir.clear();
    const char* previous = std::getenv("TMPDIR");
    const std::string keep = previous ? previous : "";
    setenv("TMPDIR", temp.string().c_str(), 1);
    const int result = app::runMonkey(options);
    previous ? setenv("TMPDIR", keep.c_str(), 1) : unsetenv("TMPDIR");
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(std::filesystem::is_empty(victim.path())) << "nothing written through the planted link";
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"velmora-run-" + std::to_string(::getpid())})
        << "only the planted link is left";
}
