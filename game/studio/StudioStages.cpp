#include "game/studio/StudioStages.h"

#include "engine/actions/Action.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/core/Layer.h"
#include "engine/core/Value.h"
#include "engine/render/PictureWarmer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableView.h"
#include "game/ceremony/CarScene.h"
#include "game/common/CommunicationHelper.h"
#include "game/common/MultiRes.h"
#include "game/common/Screen.h"
#include "game/common/SettingsButton.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"
#include "game/common/TimedSteps.h"
#include "game/finale/FinalScene.h"
#include "game/finale/Photo.h"
#include "game/items/ItemCodes.h"
#include "game/items/MakeupItem.h"
#include "game/studio/DressupLayer.h"
#include "game/studio/MakeupScene.h"

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int kLoadingTag = 12210;
// On the full figure the face stands over the dress, bangles and necklace (z 1 to 3) and under the
// hair and veil (z 4 and 5).
constexpr int kFaceOnFigureZ = 3;
constexpr const char* kReviewGroup = "MakeupSelector";

// The studio's elements a stage shows or hides.
enum class Element {
    PageDots,
    HalfBody,
    ToolPages,
    BottomBar,
    SideBar,
    MakeupHair,
    HiddenInDressup,
    FullBody,
    FigureOverlay,
    DressupLayer,
    NavigationMenu,
    CarLayer,
    Background,
    FinalLayer,
};

enum class Seen { Kept, Shown, Hidden };
using enum Seen;

struct StageRow {
    Element element;
    std::array<Seen, 4> byStage; // makeup, dress-up, car, finale
};

// What each stage shows and hides. The finale always follows dress-up, so it keeps the full figure.
// clang-format off
constexpr StageRow kStages[] = {
    //                          makeup  dress-up  car    finale
    {Element::PageDots,        {Shown,  Hidden,   Kept,  Kept}},
    {Element::HalfBody,        {Shown,  Hidden,   Kept,  Kept}},
    {Element::ToolPages,       {Shown,  Hidden,   Kept,  Kept}},
    {Element::BottomBar,       {Shown,  Hidden,   Kept,  Kept}},
    {Element::SideBar,         {Shown,  Hidden,   Kept,  Kept}},
    {Element::MakeupHair,      {Shown,  Hidden,   Kept,  Kept}},
    {Element::HiddenInDressup, {Shown,  Hidden,   Kept,  Kept}},
    {Element::FullBody,        {Hidden, Shown,    Kept,  Kept}},
    {Element::FigureOverlay,   {Hidden, Shown,    Kept,  Kept}},
    {Element::DressupLayer,    {Hidden, Shown,    Kept,  Hidden}},
    {Element::NavigationMenu,  {Hidden, Shown,    Kept,  Hidden}},
    {Element::CarLayer,        {Kept,   Kept,     Shown, Hidden}},
    {Element::Background,      {Kept,   Kept,     Kept,  Hidden}},
    {Element::FinalLayer,      {Kept,   Kept,     Kept,  Shown}},
};
// clang-format on

engine::Node* nodeOf(const MakeupScene& studio, Element element) {
    switch (element) {
    case Element::PageDots:
        return studio.pages.dotsHolder;
    case Element::HalfBody:
        return studio.halfBody;
    case Element::ToolPages:
        return studio.pages.pagesHolder;
    case Element::BottomBar:
        return studio.bottomBar;
    case Element::SideBar:
        return studio.sideHolder;
    case Element::MakeupHair:
        return studio.pictureOf(ItemCode::MakeupHair);
    case Element::HiddenInDressup:
        return studio.pictureOf(ItemCode::HiddenInDressup);
    case Element::FullBody:
        return studio.fullBody;
    case Element::FigureOverlay:
        return studio.figureOverlay;
    case Element::DressupLayer:
        return studio.dressupLayer;
    case Element::NavigationMenu:
        return studio.navigationMenu;
    case Element::CarLayer:
        return studio.carLayer;
    case Element::Background:
        return studio.background;
    case Element::FinalLayer:
        return studio.finalLayer;
    }
    return nullptr;
}

void setEnabled(engine::MenuItem* item, bool enabled) {
    if (item) {
        item->setEnabled(enabled);
    }
}

// A navigation button folds an open settings menu, which clicks as it folds: the button's own
// click then would be the same sound twice in one frame.
void closeMenuAndClick(SettingsButton& settings) {
    const bool wasOpen = settings.isOpen();
    settings.closeMenu();
    if (!wasOpen) {
        Sfx::playsoundeffect("mfx/btn.mp3", false);
    }
}

std::shared_ptr<engine::Action> fadeInAndOut() {
    return engine::Sequence::create(engine::FadeIn::create(0.5), engine::FadeOut::create(0.5),
                                    engine::RemoveSelf::create());
}

} // namespace

void StudioStages::show(StudioStage stage) {
    for (const StageRow& row : kStages) {
        const Seen seen = row.byStage[size_t(stage)];
        if (seen != Kept) {
            Screen::setShown(nodeOf(studio, row.element), seen == Shown);
        }
    }
}

// The pictures `stage` shows that still wait for their pixels are decoded while the cover or the
// loading screen plays, so that its first frame finds them ready.
void StudioStages::decodeAhead(StudioStage stage) {
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (const StageRow& row : kStages) {
        engine::Node* node = nodeOf(studio, row.element);
        if (row.byStage[size_t(stage)] == Shown && node) {
            MakeupScene::collectShownPictures(*node, pictures);
        }
    }
    engine::PictureWarmer::shared().start(pictures);
}

// ---- the entry -------------------------------------------------------------------------------

void StudioStages::enter() {
    const bool showDressup = Flow::showDressup();
    const bool showFinal = Flow::showFinalScene();
    if (!showDressup && !showFinal) {
        CommunicationHelper::showAdMobInterstitial(1);
    }
    if (showDressup) {
        studio.pages.standAt(8);
        studio.inDressup = true;
        setUpDressupScene();
    } else if (showFinal) {
        studio.pages.standAt(8);
        putDefaultMakeup();
        setUpDressupScene();
        setUpFinalScene();
    } else if (studio.enteredBefore) {
        if (studio.subItemsTable) {
            studio.enableTouch();
            studio.subItemsTable->reloadData();
        }
    } else {
        studio.pages.pagesHolder->runAction(engine::Sequence::create(
            engine::MoveTo::create(1.2, {0, 0}), engine::CallFunc::create([this] { studio.enableTouch(); })));
    }
    studio.enteredBefore = true;
}

// The finale's default make-up, as the studio would have painted it.
void StudioStages::putDefaultMakeup() {
    engine::Node* face = studio.pictureOf(ItemCode::Face);
    if (!face) {
        return;
    }
    Screen::sprite(face, "MakeupScene/Eyeshades/Images/1.png", {.at = pixels(154, 210)});
    Screen::sprite(face, "MakeupScene/EyeLiners/Images/1.png", {.at = pixels(154, 210)});
    Screen::sprite(face, "MakeupScene/Mascara/1/Images/1.png", {.at = pixels(154, 210)});
    Screen::sprite(face, "MakeupScene/Blushon/Images/1.png", {.at = pixels(156.5f, 117.5f)});
    Screen::sprite(face, "MakeupScene/Lipsticks/1/Images/1.png", {.at = pixels(152.5f, 70.5f)});
}

// ---- makeup and dress-up ---------------------------------------------------------------------

// A black sheet over the studio at `z`, clear at first; the stage changes while the screen is black.
engine::Sprite* StudioStages::addCover(int z) {
    auto* cover = Screen::sprite(&studio, "MakeupScene/blackbg.png",
                                 {.scale = ScaleRule::Stretch, .at = design(320, 480), .z = z});
    cover->setOpacity(0);
    return cover;
}

void StudioStages::nextButtonClicked() {
    if (studio.inDressup) {
        showCarScene();
        return;
    }
    studio.settingsButton->closeMenu();
    studio.inDressup = true;
    decodeAhead(StudioStage::Dressup);
    addCover(31)->runAction(fadeInAndOut());
    TimedSteps::after(&studio, 0.5, [this] { setUpDressupScene(); });
}

void StudioStages::backButtonClicked() {
    closeMenuAndClick(*studio.settingsButton);
    studio.inDressup = false;
    addCover(20)->runAction(fadeInAndOut());
    TimedSteps::after(&studio, 0.5, [this] { hideDressupScene(); });
}

void StudioStages::placeFaceOnFullBody(float x, float y) {
    engine::Node* face = studio.pictureOf(ItemCode::Face);
    engine::Sprite* fullBody = studio.fullBody;
    if (!face || !fullBody) {
        return;
    }
    // The face joins the full figure between its clothes and its hair and veil: left in the scene
    // it would lie over the dress-up hair, and the bride would look bald under a hairline.
    if (face->getParent() != fullBody) {
        std::shared_ptr<engine::Node> keep = face->shared();
        face->removeFromParent(false);
        fullBody->addChild(std::move(keep), kFaceOnFigureZ);
    }
    face->setScale(MultiRes::getMultiResAvg(0.27f) / fullBody->getScaleX());
    face->setPosition(x, y);
}

void StudioStages::placeFaceOnHalfBody() {
    engine::Node* face = studio.pictureOf(ItemCode::Face);
    if (!face) {
        return;
    }
    if (face->getParent() != &studio) {
        const MakeupItem* item = studio.itemWithCode(ItemCode::Face);
        std::shared_ptr<engine::Node> keep = face->shared();
        face->removeFromParent(false);
        studio.addChild(std::move(keep), item ? item->getZOrder() : 0);
    }
    face->setScale(MultiRes::getMultiResAvg(1));
    face->setPosition(studio.faceOnHalfBody());
}

void StudioStages::setUpDressupScene() {
    placeFaceOnFullBody(135, 708.5f);
    studio.disableTouch();
    show(StudioStage::Dressup);
    studio.dressupLayer->enableDressupItems();
    if (!Flow::showFinalScene()) {
        // The review is asked for once a run; every later dress-up gets an interstitial.
        if (Flow::inAppReview()) {
            CommunicationHelper::showAdMobInterstitial(1);
        } else {
            Flow::setInAppReview(true);
            showReviewDialog();
        }
    }
    auto* cover = addCover(20);
    cover->setOpacity(255);
    cover->runAction(engine::Sequence::create(engine::FadeOut::create(0.5), engine::RemoveSelf::create()));
}

void StudioStages::hideDressupScene() {
    placeFaceOnHalfBody();
    studio.pages.standAt(8);
    studio.pages.markDot(8); // the page left for dress-up may have been 9
    show(StudioStage::Makeup);
    studio.dressupLayer->disableDressupItems();
    CommunicationHelper::showAdMobInterstitial(1);
    studio.enableTouch();
}

// ---- the car and the finale ------------------------------------------------------------------

void StudioStages::showCarScene() {
    studio.navigationMenu->setEnabled(false);
    closeMenuAndClick(*studio.settingsButton);
    studio.inDressup = false;
    Flow::setSceneToFinale();
    decodeAhead(StudioStage::Car);
    coverWhileLoading();
    TimedSteps::after(&studio, 4, [this] {
        CommunicationHelper::showBannerAd();
        CommunicationHelper::dismissNativeAd();
        show(StudioStage::Car);
        CommunicationHelper::showAdMobInterstitial(1);
    });
}

// The screen goes black, the loading screen shows for 4 s, and the next stage fades in.
void StudioStages::coverWhileLoading() {
    addCover(31)->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5), engine::CallFunc::create([this] { showLoading(); }),
        engine::DelayTime::create(4), engine::FadeIn::create(0.5), engine::FadeOut::create(0.5),
        engine::RemoveSelf::create()));
}

void StudioStages::showLoading() {
    CommunicationHelper::hideBannerAd();
    CommunicationHelper::showNativeAd();
    auto* loading = Screen::place(&studio, engine::Layer::create(), {.z = 120, .tag = kLoadingTag});
    Screen::background(loading, "MainMenuScene/bg.png");
    Screen::sprite(loading, "LoadingScene/text.png", {.scale = ScaleRule::Average, .at = design(320, 740)});
    loading->runAction(
        engine::Sequence::create(engine::DelayTime::create(4.5), engine::RemoveSelf::create()));
}

void StudioStages::showFinalScreen() {
    decodeAhead(StudioStage::Finale);
    coverWhileLoading();
    TimedSteps::after(&studio, 4, [this] {
        setUpFinalScene();
        playSoundEffect();
    });
}

void StudioStages::setUpFinalScene() {
    CommunicationHelper::dismissNativeAd();
    CommunicationHelper::showBannerAd();
    for (engine::Node* figure : {studio.fullBody, studio.figureOverlay}) {
        if (figure) {
            figure->setPosition(MultiRes::getMultiResX(260), MultiRes::getMultiResY(370));
        }
    }
    placeFaceOnFullBody(134.5f, 708.5f);
    show(StudioStage::Finale);
    studio.dressupLayer->disableDressupItems();
    studio.finalLayer->enableScreen();
}

void StudioStages::playSoundEffect() {
    Sfx::playsoundeffect("mfx/chime.mp3", false);
}

// ---- the review and the camera ---------------------------------------------------------------

void StudioStages::showReviewDialog() {
    engine::MessageBridge& bridge = engine::MessageBridge::shared();
    bridge.removeGroup(kReviewGroup);
    bridge.addHandler(
        kReviewGroup, "reviewDialogStatus",
        [this](engine::Node*, const engine::Value& value) { reviewDialogStatus(value); }, &studio);
    bridge.send("showReviewDialog",
                engine::Value(engine::ValueMap{{"to_be_called", engine::Value("reviewDialogStatus")}}));
}

void StudioStages::reviewDialogStatus(const engine::Value& value) {
    if (value.isMap() && value["Value"].asBool()) {
        return;
    }
    CommunicationHelper::showAdMobInterstitial(1);
}

void StudioStages::cameraButtonClicked() {
    // The finale takes its own photo. Going by the stage rather than by "Scene" alone: a studio
    // entered straight on its finale never wrote "FinalScene", and the car stage has.
    FinalScene* finalLayer = studio.finalLayer;
    if (finalLayer && finalLayer->isVisible()) {
        finalLayer->cameraButtonClicked();
        return;
    }
    SettingsButton* settingsButton = studio.settingsButton;
    engine::ImageButton* camera = settingsButton->cameraButton;
    if (camera && !camera->isEnabled()) {
        return; // a photo is on its way
    }
    Sfx::playsoundeffect("mfx/camera.mp3", false);
    setEnabled(camera, false);
    // The bars come back as they were: in dress-up and on the car they stay away.
    engine::Node* sideHolder = studio.sideHolder;
    engine::Node* pagesHolder = studio.pages.pagesHolder;
    engine::Node* bottomBar = studio.bottomBar;
    const bool sideShown = sideHolder->isVisible(), pagesShown = pagesHolder->isVisible(),
               barShown = bottomBar->isVisible();
    // The embedded car brings a settings button and banner of its own, drawn under the studio's.
    CarScene* car = studio.carLayer;
    engine::Node* carSettings = car ? static_cast<engine::Node*>(car->settingsButton) : nullptr;
    engine::Node* carBanner = car ? car->banner : nullptr;
    const bool carSettingsShown = carSettings && carSettings->isVisible(),
               carBannerShown = carBanner && carBanner->isVisible();
    for (engine::Node* node : {sideHolder, pagesHolder, bottomBar, static_cast<engine::Node*>(settingsButton),
                               static_cast<engine::Node*>(studio.banner), carSettings, carBanner}) {
        Screen::setShown(node, false);
    }
    const std::shared_ptr<engine::RenderTarget> shot = Photo::capture(&studio, 20);
    Screen::setShown(settingsButton, true);
    Screen::setShown(sideHolder, sideShown);
    Screen::setShown(bottomBar, barShown);
    Screen::setShown(pagesHolder, pagesShown);
    Screen::setShown(carSettings, carSettingsShown);
    Screen::setShown(carBanner, carBannerShown);
    Photo::flash(settingsButton, 2);
    Screen::setShown(studio.banner, true);
    Photo::save(*shot, &studio, [owner = &studio, settingsButton](bool written) {
        if (written) {
            Photo::tellHost(owner);
        } else {
            Photo::say(Photo::kNotSavedMessage);
        }
        setEnabled(settingsButton->cameraButton, true);
    });
}
