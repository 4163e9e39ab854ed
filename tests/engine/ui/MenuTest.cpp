// Menus, image buttons, sprite buttons and toggles driven by single touches through the stage's
// dispatcher: what gets pressed, what shows while held, what passes through to listeners behind.
#include "engine/ui/Menu.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/SpriteButton.h"
#include "engine/ui/ToggleButton.h"
#include "support/PictureFiles.h"
#include "support/StageFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Shared ground for the menu tests. Touches go in through the dispatcher, and a test then looks at
// two records: `pressed`, filled by the button handlers, and `behindBegan`, which rises when a
// touch gets past the menu.
class MenuTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The cache is shared between tests, so it is emptied before the pictures are written; a
        // texture left under the same name must not stand in for the new file.
        TextureCache::shared().removeAll();
        // Both button pictures are 40 x 30, so pressing does not change the area that is hit. The
        // other two differ in size, which lets a test see from the size which picture is in use.
        test::writePicture(assets.path(), "btn.png", 40, 30, {200, 40, 40, 255});
        test::writePicture(assets.path(), "btns.png", 40, 30, {40, 40, 200, 255});
        test::writePicture(assets.path(), "wide.png", 60, 20, {40, 200, 40, 255});
        test::writePicture(assets.path(), "small.png", 20, 20, {40, 200, 200, 255});
        // Behind every node: hears whatever the menu lets through.
        behind = TouchListener::create();
        behind->onTouchBegan = [this](const Touch&) {
            // Counting happens at touch-down, so a touch that was let through counts once,
            // whatever follows it.
            ++behindBegan;
            return true;
        };
        Director::get().dispatcher().addTouchListener(behind, 1);
    }
    void TearDown() override {
        // The base fixture is taken down first and the cache emptied after it, the reverse of the
        // order in SetUp.
        StageTest::TearDown();
        TextureCache::shared().removeAll();
    }

    // A menu at the origin holding one button centred at (100, 100), counting its presses.
    ImageButton* addButton() {
        auto button =
            ImageButton::create("btn.png", "btns.png", [this](ImageButton* b) { pressed.push_back(b); });
        button->setPosition(100, 100);
        auto m = Menu::create();
        // The raw pointer is what tests keep. It stays good only while the menu holds the button,
        // because the local shared pointer ends with this method.
        ImageButton* raw = button.get();
        m->addItem(button);
        menu = scene->add(m);
        return raw;
    }

    static EventDispatcher& input() { return Director::get().dispatcher(); }

    // As a member it is built before SetUp runs, so its path is ready when the pictures are
    // written.
    test::AssetRoot assets{"menu"};
    std::shared_ptr<TouchListener> behind;
    int behindBegan = 0;
    Menu* menu = nullptr;
    // Holds the buttons in the order they fired, with repeats, so a test can check both the count
    // and the sequence.
    std::vector<ImageButton*> pressed;
};

TEST_F(MenuTest, AButtonFiresOnReleaseInsideAndShowsItsPressedPictureWhileHeld) {
    ImageButton* button = addButton();
    EXPECT_EQ(button->getContentSize(), (Size{40, 30}));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(button->shownSprite()->picturePath(), "btn.png");

    // The button covers x 80 to 120 and y 85 to 115, so this point is inside it but off its
    // centre.
    input().touchBegan({110, 105});
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(button->shownSprite()->picturePath(), "btns.png");
    EXPECT_TRUE(pressed.empty()) << "a press fires on release, not on touch-down";
    EXPECT_EQ(behindBegan, 0) << "the menu swallows a touch on its button";

    // Still inside (115 < 120 and 108 < 115), so the move keeps the press and the release fires.
    input().touchMoved({115, 108});
    input().touchEnded({115, 108});
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], button) << "the handler gets the button";
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(button->shownSprite()->picturePath(), "btn.png");
}

TEST_F(MenuTest, MovingOutReleasesThePressAndLiftingOutsideFiresNothing) {
    ImageButton* button = addButton();
    input().touchBegan({100, 100});
    input().touchMoved({100, 130}); // 15 above the top edge at y = 115
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(button->shownSprite()->picturePath(), "btn.png");
    input().touchEnded({100, 130});
    EXPECT_TRUE(pressed.empty());

    // Coming back in before lifting presses it again.
    input().touchBegan({100, 100});
    // Leaving the button lets go of the press but does not end the gesture: the menu goes on
    // following the touch and presses again on the way back in.
    input().touchMoved({300, 300});
    input().touchMoved({101, 101});
    EXPECT_TRUE(button->isSelected());
    input().touchEnded({101, 101});
    // One press in total: the first gesture ended outside and added nothing.
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(MenuTest, ACancelledTouchReleasesWithoutFiring) {
    ImageButton* button = addButton();
    input().touchBegan({100, 100});
    input().touchCancelled();
    EXPECT_FALSE(button->isSelected());
    EXPECT_TRUE(pressed.empty());
    // Cancelling also makes the menu forget which item was held, so no later event can act on it.
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

TEST_F(MenuTest, TouchesThatMissOrMayNotPressGoThroughToWhatIsBehind) {
    ImageButton* button = addButton();
    // Each row sets up one reason for the menu to refuse a touch and gives the point to tap.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        Vec2 at;
    };
    // The first row misses by position: x = 150 is 30 past the right edge at 120. The others tap
    // the centre, so only the disabled or hidden state can explain the refusal.
    const std::vector<Case> cases = {
        {"beside the button", [] {}, {150, 100}},
        {"the menu disabled", [this] { menu->setEnabled(false); }, {100, 100}},
        {"the button disabled", [button] { button->setEnabled(false); }, {100, 100}},
        {"the button hidden", [button] { button->setVisible(false); }, {100, 100}},
        {"a parent of the menu hidden", [this] { scene->setVisible(false); }, {100, 100}},
    };
    for (const auto& c : cases) {
        // All the flags are put back before each row. Otherwise the menu disabled by the second
        // row would make the rows after it pass whatever the button did.
        menu->setEnabled(true);
        button->setEnabled(true);
        button->setVisible(true);
        scene->setVisible(true);
        c.arrange();
        behindBegan = 0;
        input().touchBegan(c.at);
        input().touchEnded(c.at);
        // Exactly one: the listener behind hears the touch, and hears it once.
        EXPECT_EQ(behindBegan, 1) << c.what;
        EXPECT_TRUE(pressed.empty()) << c.what;
    }
}

TEST_F(MenuTest, DisablingTheMenuWhileHeldFiresNothingOnRelease) {
    ImageButton* button = addButton();
    input().touchBegan({100, 100});
    // The menu is switched off between touch-down and release. The release must then fire nothing
    // and still leave the button unpressed, or it would keep its pressed look.
    menu->setEnabled(false);
    input().touchEnded({100, 100});
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(button->isSelected());
}

TEST_F(MenuTest, HitsFollowTheButtonsScaleAndTheFrontmostButtonWins) {
    ImageButton* back = addButton();
    back->setScale(2); // 80 x 60 around (100, 100)
    // Both buttons report to the same list, so the order of its entries tells which one took each
    // touch.
    auto front = ImageButton::create("small.png", "", [this](ImageButton* b) { pressed.push_back(b); });
    front->setPosition(130, 100);
    // Order 1 puts it in front of the first button. It covers x 120 to 140 and y 90 to 110, which
    // lies wholly inside the scaled button behind.
    menu->addItem(front, 1);

    // Scaled, the back button starts at x = 60 and y = 70; unscaled it would start at 80 and 85,
    // and this touch would miss.
    input().touchBegan({65, 75}); // inside only because of the scale
    input().touchEnded({65, 75});
    input().touchBegan({132, 100}); // both overlap here; the front one is drawn on top
    input().touchEnded({132, 100});
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed[0], back);
    EXPECT_EQ(pressed[1], front.get());
    EXPECT_EQ(front->shownSprite()->picturePath(), "small.png") << "no pressed picture: the normal one shows";
}

TEST_F(MenuTest, PicturesCanBeSwappedAndTheNormalOneNamesTheButton) {
    ImageButton* button = addButton();
    button->setNormalImage("wide.png");
    button->setSelectedImage("btn.png");
    EXPECT_EQ(button->picturePath(), "wide.png");
    // The size follows the new normal picture; the pressed picture, still 40 x 30, has no say in
    // it.
    EXPECT_EQ(button->getContentSize(), (Size{60, 20}));
    EXPECT_EQ(button->kind(), std::string("button"));
    // The new picture covers x 70 to 130, the old one only 80 to 120.
    input().touchBegan({125, 100}); // inside the wider picture only
    EXPECT_EQ(button->shownSprite()->picturePath(), "btn.png");
    input().touchEnded({125, 100});
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(MenuTest, AMissingPictureGivesAButtonThatCannotBeHit) {
    auto button = ImageButton::create("nowhere.png", "nowhere-s.png");
    // With neither picture found the button has no area, so even a touch exactly on its position
    // goes through to the listener behind.
    EXPECT_EQ(button->getContentSize(), (Size{0, 0}));
    button->setPosition(100, 100);
    scene->add(Menu::create({button}));
    input().touchBegan({100, 100});
    input().touchEnded({100, 100});
    EXPECT_EQ(behindBegan, 1);
}

TEST_F(MenuTest, ItemsLineUpInARowCentredOnTheMenu) {
    auto a = ImageButton::create("btn.png", "");   // 40 wide
    auto b = ImageButton::create("wide.png", "");  // 60 wide
    auto c = ImageButton::create("small.png", ""); // 20 wide, shown at 2x: 40
    c->setScale(2);
    auto m = Menu::create({a, b, c});
    // The row runs from -80 to 80, which puts the centres at -60, 0 and 60. If the scale of the
    // last item were left out, the row would be 140 wide and the first centre would be -50.
    m->alignItemsHorizontallyWithPadding(10); // 40 + 10 + 60 + 10 + 40 = 160
    EXPECT_FLOAT_EQ(a->getPositionX(), -60);
    EXPECT_FLOAT_EQ(b->getPositionX(), 0);
    EXPECT_FLOAT_EQ(c->getPositionX(), 60);
    for (Node* n : {static_cast<Node*>(a.get()), static_cast<Node*>(b.get()), static_cast<Node*>(c.get())}) {
        EXPECT_FLOAT_EQ(n->getPositionY(), 0);
    }
}

TEST_F(MenuTest, AHandlerMayRemoveItsOwnMenu) {
    auto button = ImageButton::create("btn.png", "btns.png",
                                      [](ImageButton* b) { b->getParent()->removeFromParent(); });
    button->setPosition(100, 100);
    // Watches the button without keeping it alive, so the test can tell at the end whether
    // anything still owns it.
    std::weak_ptr<Node> watch = button;
    scene->add(Menu::create({button}));
    // With the test's own pointer gone, the menu in the scene is what keeps the button alive. Its
    // handler removes that menu in the middle of the touch, so the code that runs the handler must
    // cope with its owner going away.
    button.reset();
    input().touchBegan({100, 100});
    input().touchEnded({100, 100});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Once the touch is over, nothing may hold on to the removed button.
    EXPECT_TRUE(watch.expired());
}

TEST_F(MenuTest, AMenuTakenOffTheStageAndPutBackStillHearsTouches) {
    ImageButton* button = addButton();
    // A shared pointer of the test's own keeps the menu, and with it the button, alive while no
    // scene owns it. The raw `menu` and `button` pointers depend on that.
    auto keep = menu->shared();
    menu->removeFromParent(true);
    input().touchBegan({100, 100});
    input().touchEnded({100, 100});
    // Off the stage the menu gets no touches, so the single press counted below must come from the
    // second tap.
    EXPECT_TRUE(pressed.empty());
    scene->addChild(keep);
    input().touchBegan({100, 100});
    input().touchEnded({100, 100});
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], button);
}

TEST_F(MenuTest, ASpriteButtonShowsItsSelectedSpriteWhileHeld) {
    int presses = 0;
    auto button = SpriteButton::create(Sprite::create("btn.png"), Sprite::create("btns.png"),
                                       [&presses](SpriteButton*) { ++presses; });
    button->setPosition(50, 50);
    scene->add(Menu::create({button}));
    input().touchBegan({50, 50});
    // Compares the sprites themselves, not their picture names: the button shows the very sprite
    // it was given.
    EXPECT_EQ(button->shownSprite(), button->getSelectedSprite());
    input().touchEnded({50, 50});
    EXPECT_EQ(button->shownSprite(), button->getNormalSprite());
    EXPECT_EQ(presses, 1);
    button->setNormalSprite(Sprite::create("wide.png"));
    EXPECT_EQ(button->picturePath(), "wide.png");
    // A new normal sprite changes the size of the button too, from 40 x 30 to 60 x 20.
    EXPECT_EQ(button->getContentSize(), (Size{60, 20}));
}

// Adds a toggle with two records: `seen` lists the state each press arrived at, and
// `stateHandlers` counts runs of the states' own handlers.
class ToggleTest : public MenuTest {
protected:
    // States showing btn.png, wide.png, small.png in turn; the handler records the state shown.
    ToggleButton* addToggle(size_t states) {
        // Three pictures, so a test may ask for at most three states.
        const char* pictures[] = {"btn.png", "wide.png", "small.png"};
        std::vector<std::shared_ptr<MenuItem>> items;
        for (size_t i = 0; i < states; ++i) {
            items.push_back(
                ImageButton::create(pictures[i], "btns.png", [this](ImageButton*) { ++stateHandlers; }));
        }
        // The index is read inside the handler, so `seen` shows that the toggle has already moved
        // on when the handler runs.
        auto toggle =
            ToggleButton::create(items, [this](ToggleButton* t) { seen.push_back(t->getSelectedIndex()); });
        toggle->setPosition(100, 100);
        ToggleButton* raw = toggle.get();
        scene->add(Menu::create({toggle}));
        return raw;
    }
    void tap() {
        // The toggle is centred on this point, so the tap hits it whichever state, and so
        // whichever size, is showing.
        input().touchBegan({100, 100});
        input().touchEnded({100, 100});
    }
    std::vector<size_t> seen;
    int stateHandlers = 0;
};

TEST_F(ToggleTest, EachPressMovesToTheNextStateAndWrapsAround) {
    ToggleButton* toggle = addToggle(3);
    EXPECT_EQ(toggle->kind(), std::string("toggle"));
    EXPECT_EQ(toggle->picturePath(), "btn.png");
    tap();
    EXPECT_EQ(toggle->picturePath(), "wide.png");
    // The toggle takes the size of the state it shows, so the area that can be touched changes
    // with each press.
    EXPECT_EQ(toggle->getContentSize(), (Size{60, 20}));
    tap();
    tap();
    // Starting from state 0, three taps lead to 1, 2 and back to 0.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 0}));
    EXPECT_EQ(toggle->picturePath(), "btn.png");
    EXPECT_EQ(stateHandlers, 0) << "the states' own handlers are not run";
}

TEST_F(ToggleTest, ActivatingByCodeActsAsAPressAndSettingTheIndexDoesNot) {
    ToggleButton* toggle = addToggle(2);
    toggle->activate();
    EXPECT_EQ(seen, (std::vector<size_t>{1}));
    toggle->setSelectedIndex(0);
    EXPECT_EQ(seen.size(), 1u) << "choosing a state by code runs no handler";
    // There are only two states. The index stays at 0 and is not pulled to the last valid one,
    // which would be 1.
    toggle->setSelectedIndex(7);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u) << "out of range is ignored";
    toggle->setEnabled(false);
    toggle->activate();
    EXPECT_EQ(seen.size(), 1u) << "a disabled toggle ignores activation";
}

TEST_F(ToggleTest, TheHeldStateShowsItsPressedPicture) {
    ToggleButton* toggle = addToggle(2);
    input().touchBegan({100, 100});
    // The cast holds because addToggle makes every state an ImageButton. The state is fetched
    // while the touch is down, before the release moves the toggle on.
    auto* state = static_cast<ImageButton*>(toggle->getSelectedItem());
    EXPECT_EQ(state->shownSprite()->picturePath(), "btns.png");
    input().touchEnded({100, 100});
    // The release moved the toggle from state 0 to state 1. Both are checked, so neither the state
    // left behind nor the one now showing stays pressed.
    EXPECT_FALSE(static_cast<ImageButton*>(toggle->getState(0))->isSelected());
    EXPECT_FALSE(static_cast<ImageButton*>(toggle->getState(1))->isSelected());
}

TEST_F(ToggleTest, ScaledStatesAreTouchedWhereTheyShow) {
    auto a = ImageButton::create("btn.png", "btns.png", nullptr);
    auto b = ImageButton::create("wide.png", "btns.png", nullptr);
    a->setScale(2.0f); // the game scales its states by the window before making the toggle
    b->setScale(2.0f);
    auto toggle =
        ToggleButton::create({a, b}, [this](ToggleButton* t) { seen.push_back(t->getSelectedIndex()); });
    toggle->setPosition(100, 100);
    scene->add(Menu::create({toggle}));
    // The toggle's size includes the scale of its state: 40 x 30 at 2x.
    EXPECT_EQ(toggle->getContentSize(), (Size{80, 60}));
    input().touchBegan({135, 125}); // inside the drawn 80 × 60, outside the unscaled 40 × 30
    input().touchEnded({135, 125});
    EXPECT_EQ(seen, (std::vector<size_t>{1}));
    // The second state is 60 x 20 at 2x, so the size changes again after the press.
    EXPECT_EQ(toggle->getContentSize(), (Size{120, 40}));
}

} // namespace
