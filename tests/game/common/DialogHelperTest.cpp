// The dialogs and the back key: which dialog the key opens in each mode, the rate dialog ignoring
// it, the music held at 0.2 while a dialog is open and back at 1 after every way of closing, the
// sheet keeping touches from the screen below, and the key going quiet when it should.
#include "game/common/DialogHelper.h"

#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "game/common/MultiRes.h"
#include "support/SceneTest.h"

#include <functional>

using engine::ImageButton;
using engine::Menu;
using engine::MenuItem;

namespace {

// The yes and no buttons of the dialog of `kind` (in that order), or nulls.
std::pair<MenuItem*, MenuItem*> dialogButtons(DialogHelper* helper, int kind) {
    engine::Node* dialog = helper->getChildByTag(kind);
    if (!dialog) {
        return {nullptr, nullptr};
    }
    for (const auto& child : dialog->getChildren()) {
        auto* menu = dynamic_cast<Menu*>(child.get());
        if (menu && menu->items().size() == 2) {
            return {menu->items()[0], menu->items()[1]};
        }
    }
    return {nullptr, nullptr};
}

engine::Sprite* dialogPicture(DialogHelper* helper, int kind) {
    engine::Node* dialog = helper->getChildByTag(kind);
    for (const auto& child : dialog ? dialog->getChildren() : std::vector<std::shared_ptr<engine::Node>>{}) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
            return sprite;
        }
    }
    return nullptr;
}

} // namespace

class DialogHelperTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        standIn("MainMenuScene");
        buildScreen();
    }

    // An activity-like screen with its dialog layer at z 30, tag 777, back key on.
    void buildScreen() {
        auto layer = std::make_shared<engine::Layer>();
        screen = layer.get();
        scene->addChild(layer);
        auto dialogs = DialogHelper::create();
        helper = dialogs.get();
        screen->addChild(dialogs, 30, DialogHelper::kTag);
        helper->enableKeyBack();
    }

    // A new stage with a new screen, for cases that end the game or leave the scene.
    void freshStage() {
        engine::Director::get().reset();
        scene = engine::Scene::create();
        engine::Director::get().runWithScene(scene);
        watchSceneChanges();
        changes.clear();
        host->clear();
        audio->clearEntries();
        buildScreen();
    }

    engine::Layer* screen = nullptr;
    DialogHelper* helper = nullptr;
};

TEST_F(DialogHelperTest, BackOnTheMainMenuOffersExitClosesItAndYesEndsTheGame) {
    helper->exitOnBack = true;
    pressBack();
    EXPECT_TRUE(helper->dialogOpen);
    EXPECT_EQ(helper->openDialogTag, DialogHelper::kExitDialog);
    ASSERT_NE(helper->getChildByTag(DialogHelper::kExitDialog), nullptr);
    EXPECT_EQ(dialogPicture(helper, 1)->picturePath(), "Dialogs/exitdialog.png");
    EXPECT_EQ(effects(), std::vector<std::string>{"mfx/playclick.mp3"});
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.2f);

    pressBack();
    EXPECT_FALSE(helper->dialogOpen);
    EXPECT_EQ(helper->getChildByTag(DialogHelper::kExitDialog), nullptr);
    EXPECT_EQ(effects().back(), "mfx/diaclose.mp3");
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1.0f);

    pressBack();
    run(0.4);
    auto [yes, no] = dialogButtons(helper, DialogHelper::kExitDialog);
    EXPECT_EQ(yes->picturePath(), "Dialogs/yes.png");
    tap(yes);
    EXPECT_TRUE(engine::Director::get().hasEnded());
    EXPECT_EQ(events(), std::vector<std::string>{"Exit Button Clicked"});
    EXPECT_EQ(effects().back(), "mfx/btn.mp3");
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1.0f);
    // The dialog stays up until the process has gone.
    EXPECT_NE(helper->getChildByTag(DialogHelper::kExitDialog), nullptr);
    EXPECT_TRUE(changes.empty());
}

TEST_F(DialogHelperTest, BackInAnActivityOffersTheMainMenuAndYesFadesThereOverOneSecond) {
    pressBack();
    EXPECT_EQ(helper->openDialogTag, DialogHelper::kMainMenuDialog);
    EXPECT_EQ(dialogPicture(helper, 5)->picturePath(), "Dialogs/mainmenudialog.png");
    run(0.4);
    tap(dialogButtons(helper, DialogHelper::kMainMenuDialog).first);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].scene, "MainMenuScene");
    EXPECT_EQ(changes[0].transition, engine::TransitionKind::Fade);
    EXPECT_FLOAT_EQ(changes[0].duration, 1.0f);
    EXPECT_EQ(events(), std::vector<std::string>{"Back To MainMenu Scene"});
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1.0f);
    EXPECT_FALSE(engine::Director::get().hasEnded());
    run(1.1);
    EXPECT_EQ(engine::Director::get().getRunningScene()->className(), "MainMenuScene");
}

TEST_F(DialogHelperTest, MainMenuYesWithoutAMainMenuStaysPut) {
    absent("MainMenuScene");
    helper->showMainMenuDialog();
    helper->mainmenuClicked();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(events(), std::vector<std::string>{"Back To MainMenu Scene"});
    EXPECT_EQ(engine::Director::get().getRunningScene(), scene.get());
}

TEST_F(DialogHelperTest, TheRateDialogIgnoresBackAndClosesThroughItsButtons) {
    helper->showRateDialog();
    EXPECT_EQ(dialogPicture(helper, 2)->picturePath(), "Dialogs/ratedialog.png");
    pressBack();
    pressBack();
    EXPECT_TRUE(helper->dialogOpen);
    EXPECT_NE(helper->getChildByTag(DialogHelper::kRateDialog), nullptr);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.2f);
    EXPECT_EQ(effects(), std::vector<std::string>{"mfx/playclick.mp3"});

    run(0.4);
    auto [rate, no] = dialogButtons(helper, DialogHelper::kRateDialog);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->picturePath(), "Dialogs/rate.png");
    EXPECT_EQ(static_cast<ImageButton*>(rate)->selectedImage(), "Dialogs/rates.png");
    tap(rate);
    EXPECT_FALSE(helper->dialogOpen);
    EXPECT_EQ(helper->getChildByTag(DialogHelper::kRateDialog), nullptr);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1.0f);
    EXPECT_EQ(events(), std::vector<std::string>{"Rate Button Clicked"});
    EXPECT_EQ(host->messages("rateApp").size(), 1u);

    // Idle again: the key opens the main-menu dialog as usual.
    pressBack();
    EXPECT_EQ(helper->openDialogTag, DialogHelper::kMainMenuDialog);
}

// Every dialog, every way out: the music is at 0.2 while it is up and at 1 afterwards.
TEST_F(DialogHelperTest, EveryWayOfClosingRestoresTheMusic) {
    enum class Way { Back, No, Yes };
    struct Case {
        int kind;
        Way way;
        bool removed; // the dialog leaves the screen (yes on exit and main menu leave it up)
    };
    const Case cases[] = {
        {DialogHelper::kExitDialog, Way::Back, true},   {DialogHelper::kExitDialog, Way::No, true},
        {DialogHelper::kExitDialog, Way::Yes, false},   {DialogHelper::kMainMenuDialog, Way::Back, true},
        {DialogHelper::kMainMenuDialog, Way::No, true}, {DialogHelper::kMainMenuDialog, Way::Yes, false},
        {DialogHelper::kRateDialog, Way::No, true},     {DialogHelper::kRateDialog, Way::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", way " << int(c.way));
        freshStage();
        helper->exitOnBack = c.kind == DialogHelper::kExitDialog;
        if (c.kind == DialogHelper::kRateDialog) {
            helper->showRateDialog();
        } else {
            pressBack();
        }
        EXPECT_EQ(helper->openDialogTag, c.kind);
        EXPECT_FLOAT_EQ(audio->musicVolume(), 0.2f);
        run(0.4);
        auto [yes, no] = dialogButtons(helper, c.kind);
        switch (c.way) {
        case Way::Back:
            pressBack();
            break;
        case Way::No:
            tap(no);
            break;
        case Way::Yes:
            tap(yes);
            break;
        }
        EXPECT_FLOAT_EQ(audio->musicVolume(), 1.0f);
        EXPECT_EQ(helper->getChildByTag(c.kind) == nullptr, c.removed);
    }
}

TEST_F(DialogHelperTest, TheSheetKeepsTouchesFromTheScreenBelow) {
    int presses = 0;
    auto below =
        ImageButton::create("btns/home.png", "btns/homes.png", [&presses](ImageButton*) { ++presses; });
    auto menu = Menu::create({below});
    menu->setPosition(100, 100);
    screen->addChild(menu, 0);

    helper->showMainMenuDialog();
    tap(below.get());
    EXPECT_EQ(presses, 0);
    helper->noClicked();
    tap(below.get());
    EXPECT_EQ(presses, 1);
}

TEST_F(DialogHelperTest, TheKeyIsQuietWhenDisabledAndNeverOutlivesTheLayer) {
    helper->diableKeyBack();
    EXPECT_FALSE(helper->backKeyEnabled);
    pressBack();
    EXPECT_FALSE(helper->dialogOpen);

    // Enabling twice still gives one listener: one press opens, it does not open and close.
    helper->enableKeyBack();
    helper->enableKeyBack();
    pressBack();
    EXPECT_TRUE(helper->dialogOpen);
    EXPECT_EQ(effects(), std::vector<std::string>{"mfx/playclick.mp3"});

    // Gone with its layer: a later press reaches nothing (and nothing freed).
    screen->removeChildByTag(DialogHelper::kTag);
    helper = nullptr;
    audio->clearEntries();
    pressBack();
    EXPECT_TRUE(audio->entries().empty());
}

// The scene left for the main menu is still held here (by the fixture); only the screen on the
// stage answers the key.
TEST_F(DialogHelperTest, OnlyTheScreenOnTheStageAnswersTheKey) {
    DialogHelper* left = helper;
    helper->mainmenuClicked();
    run(1.1);
    ASSERT_EQ(engine::Director::get().getRunningScene()->className(), "MainMenuScene");
    auto dialogs = DialogHelper::create();
    DialogHelper* current = dialogs.get();
    engine::Director::get().getRunningScene()->addChild(dialogs, 10);
    current->enableKeyBack();
    audio->clearEntries();

    pressBack();
    EXPECT_FALSE(left->dialogOpen);
    EXPECT_TRUE(current->dialogOpen);
    EXPECT_EQ(effects(), std::vector<std::string>{"mfx/playclick.mp3"});
}

// Placed by the design frame: checked on a window that is not 640 × 960, so each axis scales.
TEST_F(DialogHelperTest, DialogLayoutFollowsTheWindow) {
    engine::Director::get().setWinSize({720, 1280});
    helper->showMainMenuDialog();
    engine::Node* dialog = helper->getChildByTag(DialogHelper::kMainMenuDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 1);

    engine::Sprite* picture = dialogPicture(helper, DialogHelper::kMainMenuDialog);
    EXPECT_FLOAT_EQ(picture->getPositionX(), 360);
    EXPECT_FLOAT_EQ(picture->getPositionY(), 720);
    EXPECT_NEAR(picture->getScale(), MultiRes::getMultiResAvg(0.01f), 1e-5);
    auto [yes, no] = dialogButtons(helper, DialogHelper::kMainMenuDialog);
    engine::Node* buttons = yes->getParent();
    EXPECT_FLOAT_EQ(buttons->getPositionY(), MultiRes::getMultiResY(390));
    const float gap = (no->getPositionX() - no->getContentSize().width * no->getScaleX() / 2) -
                      (yes->getPositionX() + yes->getContentSize().width * yes->getScaleX() / 2);
    EXPECT_NEAR(gap, MultiRes::getMultiResX(100), 1e-3);
    EXPECT_NEAR(yes->getScale(), MultiRes::getMultiResAvg(1), 1e-5);

    run(0.35);
    EXPECT_NEAR(picture->getScale(), MultiRes::getMultiResAvg(1), 1e-5);
    EXPECT_FLOAT_EQ(buttons->getPositionX(), 360);
    EXPECT_NEAR(buttons->getPositionY(), MultiRes::getMultiResY(260), 1e-3);
    // The sheet, stretched over the whole window, lies below both.
    MenuItem* sheet = nullptr;
    for (const auto& child : dialog->getChildren()) {
        auto* menu = dynamic_cast<Menu*>(child.get());
        if (menu && menu->items().size() == 1) {
            sheet = menu->items()[0];
            EXPECT_LT(menu->getLocalZOrder(), 2);
        }
    }
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->picturePath(), "Dialogs/sheet.png");
    const engine::Vec2 low = sheet->convertToWorldSpace({0, 0});
    const engine::Vec2 high =
        sheet->convertToWorldSpace({sheet->getContentSize().width, sheet->getContentSize().height});
    EXPECT_NEAR(low.x, 0, 1e-2);
    EXPECT_NEAR(low.y, 0, 1e-2);
    EXPECT_NEAR(high.x, 720, 1e-2);
    EXPECT_NEAR(high.y, 1280, 1e-2);
}
