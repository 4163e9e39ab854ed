// The navigator: every scene the game names is registered by the one list, under the name it
// answers to, and a change to a scene that is not there is refused with an error naming it.
#include "game/common/Navigator.h"

#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "game/shell/RouteTable.h"
#include "support/SceneTest.h"

#include <algorithm>
#include <set>

using engine::LogLevel;

namespace {

// Scenes whose folders have not built them yet. Each comes off this list with the change that
// registers it; the test below fails both for a scene missing from the game and for one listed
// here that is already registered, so the list cannot go stale.
const std::set<SceneId> kScenesToCome = {};

} // namespace

class NavigatorTest : public SceneTest {};

TEST_F(NavigatorTest, EverySceneTheGameNamesIsRegisteredUnderItsOwnName) {
    for (SceneId id : allScenes()) {
        SCOPED_TRACE(sceneName(id));
        EXPECT_EQ(sceneNamed(sceneName(id)), id);
        if (kScenesToCome.contains(id)) {
            EXPECT_FALSE(Navigator::isRegistered(id)) << "registered now: take it off kScenesToCome";
            continue;
        }
        ASSERT_TRUE(Navigator::isRegistered(id)) << "no folder registers it";
        auto scene = Navigator::build(id);
        ASSERT_NE(scene, nullptr);
        ASSERT_FALSE(scene->getChildren().empty());
        EXPECT_EQ(scene->getChildren().front()->className(), sceneName(id));
    }
    EXPECT_FALSE(sceneNamed("NoSuchScene").has_value());
}

TEST_F(NavigatorTest, EveryRouteLeadsToARegisteredScene) {
    for (const RouteEntry& route : RouteTable::routes()) {
        SCOPED_TRACE(testing::Message()
                     << "route " << routeNumber(route.route) << " to " << sceneName(route.target));
        EXPECT_TRUE(Navigator::isRegistered(route.target) || kScenesToCome.contains(route.target));
    }
}

TEST_F(NavigatorTest, AChangeToASceneThatIsNotThereIsRefusedAndSaysWhich) {
    absent("ThaalScene");
    engine::Node* running = engine::Director::get().getRunningScene();
    EXPECT_FALSE(Navigator::goTo(SceneId::Thaal, Transition::fade(0.5f)));
    EXPECT_FALSE(Navigator::goTo(SceneId::Thaal, Transition::fade(0.5f)));
    run(1);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(engine::Director::get().getRunningScene(), running);
    // Said once, naming the scene, however often it is asked for.
    EXPECT_EQ(log.count(LogLevel::Error, "no scene is registered as ThaalScene"), 1)
        << log.above(LogLevel::Debug);
}

TEST_F(NavigatorTest, RegisteringTwiceChangesNothingAndTheLoadingSceneGetsItsRoute) {
    const std::vector<std::string> before = Navigator::registeredNames();
    registerGameScenes();
    EXPECT_EQ(Navigator::registeredNames(), before);
    EXPECT_TRUE(Navigator::goToLoading(Route::Mehndi));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].scene, "LoadingScene");
    EXPECT_EQ(changes[0].transition, engine::TransitionKind::Fade);
    EXPECT_FLOAT_EQ(changes[0].duration, 0.5f);
}
