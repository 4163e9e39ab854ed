// The selection hub: the flags its set-up clears, the fly-in of its seven buttons, the spa and
// hair colour pair that shares a row, where each button leads, and how it looks with the real art.
#include "game/shell/SelectionScene.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/bridge/RecordingHost.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "game/common/DialogHelper.h"
#include "game/common/Navigator.h"
#include "game/shell/LoadingScene.h"
#include "support/Headless.h"
#include "support/SceneTest.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

using engine::Director;
using engine::ImageButton;
using engine::Node;
using engine::RecordingAudioEngine;
using engine::SettingsStore;
using engine::TransitionKind;

namespace {

// Puts the real hub on the stage, steps the Director's clock by hand and compares the result with
// one table of pictures, routes and entry positions in 640 by 960 design points. openHub makes the
// scene current without a transition, and button then finds an item by its picture path, so
// lookups don't rely on child order. Tests that need the buttons at rest first run 1.5 s, past the
// last arrival at 1.35 s. Taps go in as world points and are judged by the incoming LoadingScene's
// route, the recorded effects and the stored flags.
struct Expected {
    const char* picture;
    int route;
    float enterX, rowY;
};
// The hub's table as the player sees it, bottom row first.
const Expected kHub[] = {
    {"SelectionScene/wedding.png", 1, -380, 100}, {"SelectionScene/car decoration.png", 8, 1340, 215},
    {"SelectionScene/dressup.png", 2, -380, 330}, {"SelectionScene/makeup.png", 3, 1340, 445},
    {"SelectionScene/spa.png", 4, -380, 560},     {"SelectionScene/hair color.png", 9, 1340, 560},
    {"SelectionScene/mehndi.png", 5, -380, 675},
};

// Looked up afresh on each call, since openHub replaces the scene and an older pointer would
// belong to the previous hub.
SelectionScene* hub() {
    return test::runningLayer<SelectionScene>();
}

engine::Menu* buttonMenu() {
    for (const auto& child : hub()->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child.get())) {
            return menu;
        }
    }
    return nullptr;
}

// The path must match exactly, spaces included. A missing menu gives an empty list and so null,
// the same answer as for an unknown picture or an item that is not an ImageButton.
ImageButton* button(const std::string& picture) {
    engine::Menu* menu = buttonMenu();
    for (engine::MenuItem* item : menu ? menu->items() : std::vector<engine::MenuItem*>{}) {
        if (item->picturePath() == picture) {
            return dynamic_cast<ImageButton*>(item);
        }
    }
    return nullptr;
}

// The middle of a node's picture in world points, wherever its anchor is.
engine::Vec2 middleOf(const Node* node) {
    // The content size is in the node's own unscaled space, and the conversion brings in its scale
    // and position. getPosition alone would miss the spa and hair colour buttons, which rest at x
    // 320 like the others but lie to either side of it.
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

class SelectionSceneTest : public SceneTest {
protected:
    // The hub on the stage at once (touches are not delivered while a transition plays).
    static SelectionScene* openHub() {
        Director::get().replaceScene(SelectionScene::scene());
        return hub();
    }
};

TEST_F(SelectionSceneTest, BuildingTheHubClearsBothStudioFlagsAndArmsTheBackKey) {
    // Both flags start true, so reading false later proves that building the hub wrote them.
    SettingsStore::shared().setBool("Show Dressup", true);
    SettingsStore::shared().setBool("Show FinalScene", true);
    SelectionScene* layer = openHub();
    // The default passed here is true, so a key that was merely missing would fail as well.
    EXPECT_FALSE(SettingsStore::shared().getBool("Show Dressup", true));
    EXPECT_FALSE(SettingsStore::shared().getBool("Show FinalScene", true));
    EXPECT_TRUE(SettingsStore::shared().has("Show Dressup")); // written, not just absent

    auto* dialogs = dynamic_cast<DialogHelper*>(layer->getChildByTag(DialogHelper::kTag));
    ASSERT_NE(dialogs, nullptr);
    EXPECT_EQ(dialogs->getLocalZOrder(), 30);
    EXPECT_TRUE(dialogs->backKeyEnabled);
    EXPECT_FALSE(dialogs->exitOnBack);
    // Sent through the dispatcher rather than to the helper itself, so the test also covers the
    // helper listening for the key. With exitOnBack false, Back opens the main menu dialog.
    Director::get().dispatcher().keyReleased(engine::KeyCode::Back);
    EXPECT_EQ(dialogs->openDialogTag, DialogHelper::kMainMenuDialog);
}

TEST_F(SelectionSceneTest, ScriptedRunsCanStartHere) {
    const std::optional<SceneId> id = sceneNamed("SelectionScene");
    ASSERT_TRUE(id && Navigator::isRegistered(*id));
    EXPECT_EQ(Navigator::build(*id)->className(), "SelectionScene");
}

TEST_F(SelectionSceneTest, ButtonsFlyInOneAfterAnotherAndAllHaveArrivedBy1_35) {
    // fx = 1.2, fy = 1.6, so x and y conversions and the average rule all differ.
    Director::get().setWinSize({768, 1536});
    // 768 / 640 and 1536 / 960. The window is sized before openHub because the start positions
    // checked below are already scaled when the hub has just been built.
    const float fx = 1.2f, fy = 1.6f;
    openHub();
    const double frame = 1.0 / 60;
    // Times are stage seconds at the end of the frame that showed the change; -1 means it has not
    // happened yet.
    struct Track {
        ImageButton* node;
        double firstMoved = -1, arrived = -1;
        float atMiddle = 0; // x 0.2 s after its start
    };
    std::vector<Track> tracks;
    for (const Expected& e : kHub) {
        ImageButton* b = button(e.picture);
        ASSERT_NE(b, nullptr) << e.picture;
        // Read before any frame runs, so this is the start position: -380 * 1.2 = -456 on the
        // left, 1340 * 1.2 = 1608 on the right, both outside the 768 wide window.
        EXPECT_NEAR(b->getPositionX(), e.enterX * fx, 1e-3) << e.picture;
        EXPECT_NEAR(b->getPositionY(), e.rowY * fy, 1e-3) << e.picture;
        EXPECT_EQ(b->getTag(), e.route) << e.picture;
        tracks.push_back({b});
    }
    // 100 frames are about 1.67 s, enough for the last button to arrive at 1.35 s.
    for (int f = 1; f <= 100; ++f) {
        Director::get().advance(float(frame));
        const double t = f * frame;
        for (size_t i = 0; i < tracks.size(); ++i) {
            Track& k = tracks[i];
            const float x = k.node->getPositionX();
            if (k.firstMoved < 0 && std::fabs(x - kHub[i].enterX * fx) > 1e-3f) {
                k.firstMoved = t;
            }
            // All seven end at the same x, 320 * 1.2 = 384, the spa and hair colour buttons
            // included; their anchors, not their positions, set those two apart.
            if (k.arrived < 0 && std::fabs(x - 320 * fx) < 1e-3f) {
                k.arrived = t;
            }
            // Picks the one frame at the middle of the glide: 0.55 s, frame 33, for the first
            // button and 0.65 s, frame 39, for the second. The half-frame window absorbs rounding.
            if (std::fabs(t - (0.35 + 0.1 * double(i) + 0.2)) < frame / 2) {
                k.atMiddle = x;
            }
            EXPECT_NEAR(k.node->getPositionY(), kHub[i].rowY * fy, 1e-3) << kHub[i].picture;
        }
    }
    for (size_t i = 0; i < tracks.size(); ++i) {
        // Starts run from 0.35 s for wedding to 0.95 s for mehndi, and each glide takes 0.4 s.
        const double start = 0.35 + 0.1 * double(i);
        SCOPED_TRACE(kHub[i].picture);
        // This lower bound also catches a button that never moved: its -1 would pass the upper
        // bound alone.
        EXPECT_GT(tracks[i].firstMoved, start - 1e-6);
        EXPECT_LE(tracks[i].firstMoved, start + 2 * frame);
        EXPECT_GT(tracks[i].arrived, start + 0.4 - 2 * frame);
        EXPECT_LE(tracks[i].arrived, start + 0.4 + 2 * frame);
        // Ease-out of rate 1 is an even glide: half way at half time, give or take a frame.
        const float halfway = (kHub[i].enterX + 320) / 2 * fx;
        // For wedding, half way is (-380 + 320) / 2 * 1.2 = -36. One frame covers 840 * (1/60) /
        // 0.4 = 35 points, so the tolerance of one and a half frames is 52.5.
        EXPECT_NEAR(tracks[i].atMiddle, halfway,
                    std::fabs(kHub[i].enterX - 320) * fx * float(frame / 0.4) * 1.5f);
    }
    EXPECT_LE(tracks.back().arrived, 1.35 + 2 * frame);
}

TEST_F(SelectionSceneTest, SpaAndHairColourSitSideBySideWithAGapOfFivePercentEachSide) {
    // The scales are equal on the first window, larger in height on the second (1.2 by 1.6) and
    // larger in width on the third (2.4 by 2.13).
    const engine::Size windows[] = {{640, 960}, {768, 1536}, {1536, 2048}};
    for (const engine::Size& window : windows) {
        SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        Director::get().setWinSize(window);
        const float fx = window.width / 640, fy = window.height / 960;
        openHub();
        run(1.5);
        ImageButton* spa = button("SelectionScene/spa.png");
        ImageButton* hair = button("SelectionScene/hair color.png");
        const engine::Rect left = spa->getBoundingBox();
        const engine::Rect right = hair->getBoundingBox();
        // With no width the gap checks below would hold trivially, both edges being at the centre.
        ASSERT_GT(left.size.width, 0);
        const float centre = 320 * fx;
        // The gap is a share of the button's own width: a 200 wide spa button would end 10 points
        // left of the centre.
        EXPECT_NEAR(left.maxX(), centre - 0.05f * left.size.width, 1e-2);
        EXPECT_NEAR(right.minX(), centre + 0.05f * right.size.width, 1e-2);
        EXPECT_NEAR(left.midY(), 560 * fy, 1e-2);
        EXPECT_NEAR(right.midY(), 560 * fy, 1e-2);
        // On every shape the pair keeps clear of the garlands at the sides (45 design points),
        // and it is never larger than the average rule makes the other buttons.
        EXPECT_GE(left.minX(), 45 * fx - 1e-2);
        EXPECT_LE(right.maxX(), window.width - 45 * fx + 1e-2);
        EXPECT_LE(spa->getScale(), (fx + fy) / 2 + 1e-5);
        EXPECT_NEAR(spa->getScale(), hair->getScale(), 1e-6);

        // A finger in the gap presses neither; a little to either side presses that one.
        tapAt({centre, 560 * fy});
        EXPECT_FALSE(Director::get().isInTransition());
        // Silence shows that no button took the touch, not merely that no scene change followed.
        EXPECT_EQ(effects("mfx/btn.mp3"), 0u);
        // The button begins 0.05 of its width from the centre, so 0.1 lands just inside its edge.
        tapAt({centre + 0.1f * right.size.width, 560 * fy});
        ASSERT_TRUE(Director::get().isInTransition());
        // While the fade plays, the target is read from the transition's incoming scene.
        auto* loading = test::layerOf<LoadingScene>(Director::get().transition()->incoming.get());
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(routeNumber(loading->route), 9);
        // The first tap left a transition playing, which would swallow the second, so a fresh hub
        // is needed.
        openHub();
        run(1.5);
        tapAt({centre - 0.1f * left.size.width, 560 * fy});
        ASSERT_TRUE(Director::get().isInTransition());
        loading = test::layerOf<LoadingScene>(Director::get().transition()->incoming.get());
        EXPECT_EQ(routeNumber(loading->route), 4);
        // Drops the sounds of both taps; otherwise the next window's check for a silent gap would
        // count them.
        audio->clearEntries();
    }
}

TEST_F(SelectionSceneTest, EveryButtonPopsAndLeadsThroughTheLoadingSceneWithItsRoute) {
    Director::get().setWinSize({768, 1536});
    const float avg = (1.2f + 1.6f) / 2;
    for (const Expected& e : kHub) {
        SCOPED_TRACE(e.picture);
        openHub();
        run(1.5);
        // Leaves only what the tap itself plays to be counted.
        audio->clearEntries();
        ImageButton* b = button(e.picture);
        // Holds the button so that its scale can still be read after the tap, whatever becomes of
        // the outgoing hub.
        const std::shared_ptr<Node> pressed = b->shared();
        // The full rows rest at the average rule's size; the spa and hair colour pair at most there.
        const float rest = b->getScale();
        if (b->getAnchorPoint().x == 0.5f) {
            EXPECT_NEAR(rest, avg, 1e-4);
        } else {
            EXPECT_LE(rest, avg);
        }
        tapAt(middleOf(b));

        EXPECT_EQ(effects("mfx/btn.mp3"), 1u);
        // No frame has run since the tap, so this is the first size of the pop: 1.4 * 0.8 = 1.12
        // for a full row.
        EXPECT_NEAR(pressed->getScale(), rest * 0.8f, 1e-4);
        // openHub cleared the flag for this round, so the true left by the wedding button cannot
        // leak into the next one.
        EXPECT_EQ(SettingsStore::shared().getBool("Show FinalScene"), e.route == 1);
        EXPECT_FALSE(SettingsStore::shared().getBool("Show Dressup")); // left to the route
        ASSERT_TRUE(Director::get().isInTransition());
        EXPECT_EQ(Director::get().transition()->kind, TransitionKind::Fade);
        EXPECT_EQ(Director::get().transition()->duration, 0.5f);
        auto* loading = test::layerOf<LoadingScene>(Director::get().transition()->incoming.get());
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(routeNumber(loading->route), e.route);

        // The pop plays on under the fade and settles at the button's rest size.
        run(0.1);
        EXPECT_GT(pressed->getScale(), rest * 0.8f);
        // 0.4 s in all, still within the 0.5 s fade.
        run(0.3);
        EXPECT_NEAR(pressed->getScale(), rest, 1e-4);
    }
}

TEST_F(SelectionSceneTest, AButtonStillFlyingInCanBePressed) {
    openHub();
    run(0.5); // the wedding button is on its way
    ImageButton* wedding = button("SelectionScene/wedding.png");
    ASSERT_GT(wedding->getPositionX(), -380);
    ASSERT_LT(wedding->getPositionX(), 320);
    // At 0.5 s wedding is 0.15 s into its 0.4 s glide, near x = -380 + 700 * 0.375 = -117, so the
    // touch lands left of the screen's edge and must still count.
    tapAt(middleOf(wedding));
    ASSERT_TRUE(Director::get().isInTransition());
    EXPECT_TRUE(SettingsStore::shared().getBool("Show FinalScene"));
}

TEST_F(SelectionSceneTest, LayoutRulesAndFireworksTiming) {
    Director::get().setWinSize({768, 1536});
    const float fx = 1.2f, fy = 1.6f, avg = (fx + fy) / 2;
    SelectionScene* layer = openHub();
    struct Case {
        const char* picture;
        float x, y, scaleX, scaleY;
        int z;
    };
    // Three scaling rules: the backdrop stretches each axis separately (768 / 540 = 1.42 by 1.6),
    // the logo takes the average 1.4 on both, and the banner takes the width's 1.2 on both.
    const Case cases[] = {
        {"SelectionScene/bg.png", 320 * fx, 480 * fy, 768.0f / 540.0f, fy, 0},
        {"SelectionScene/logo.png", 320 * fx, 790 * fy, avg, avg, 0},
        {"banner.png", 320 * fx, 960 * fy, fx, fx, 1000},
    };
    for (const Case& c : cases) {
        const Node* n = nullptr;
        for (const auto& child : layer->getChildren()) {
            n = child->picturePath() == c.picture ? child.get() : n;
        }
        ASSERT_NE(n, nullptr) << c.picture;
        EXPECT_NEAR(n->getPositionX(), c.x, 1e-3) << c.picture;
        EXPECT_NEAR(n->getPositionY(), c.y, 1e-3) << c.picture;
        EXPECT_NEAR(n->getScaleX(), c.scaleX, 1e-5) << c.picture;
        EXPECT_NEAR(n->getScaleY(), c.scaleY, 1e-5) << c.picture;
        EXPECT_EQ(n->getLocalZOrder(), c.z) << c.picture;
    }
    // The menu holds the order for its buttons: above the backdrop and logo at 0, below the banner
    // at 1000.
    EXPECT_EQ(button("SelectionScene/mehndi.png")->getParent()->getLocalZOrder(), 1);
    EXPECT_NEAR(button("SelectionScene/mehndi.png")->getScale(), avg, 1e-5);

    // The first burst is due near 0.75 s and the second 5.75 s later, near 6.5 s; each pair of
    // checks brackets one of them.
    run(0.7);
    EXPECT_EQ(effects("mfx/fireworks.mp3"), 0u);
    run(0.1);
    EXPECT_EQ(effects("mfx/fireworks.mp3"), 1u);
    run(5.65); // 6.45
    EXPECT_EQ(effects("mfx/fireworks.mp3"), 1u);
    run(0.1); // 6.55: every 5.75 s
    EXPECT_EQ(effects("mfx/fireworks.mp3"), 2u);
}

class SelectionScenePictureTest : public ScenePictureTest {};

TEST_F(SelectionScenePictureTest, TheHubIsDrawnWithEveryButtonInPlaceAndSaved) {
    Director::get().runWithScene(SelectionScene::scene());
    for (int i = 0; i < 120; ++i) {
        Director::get().advance(1.0f / 60);
    }
    const auto withButtons = test::captureStage("selection-hub");

    engine::Menu* menu = buttonMenu();
    ASSERT_NE(menu, nullptr);
    // No frame is advanced between the two captures, so the pictures should differ only where
    // buttons were drawn.
    menu->setVisible(false);
    const auto bare = test::captureStage();
    // World y grows upwards and pixel rows downwards: y 68 is row 959 - 68 = 891.
    const auto at = [](const std::vector<uint8_t>& px, float x, float y) {
        return test::pixelAt(px, 640, int(x), 959 - int(y));
    };
    // Each button covers its place on the backdrop; the gap between the pair shows the backdrop.
    // Points on each button's body, below its caption.
    const std::pair<float, float> places[] = {{480, 68},  {480, 183}, {480, 298}, {480, 413},
                                              {260, 528}, {520, 528}, {480, 643}};
    // The points follow the table's order, each 32 below its row's centre, as in 100 - 68.
    for (auto [x, y] : places) {
        const auto a = at(withButtons, x, y), b = at(bare, x, y);
        EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 30)
            << x << "," << y << ": " << a << " over " << b;
    }
    EXPECT_TRUE(test::near(at(withButtons, 320, 560), at(bare, 320, 560), 2))
        << at(withButtons, 320, 560) << " vs " << at(bare, 320, 560);
}

} // namespace
