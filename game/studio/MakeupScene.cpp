#include "game/studio/MakeupScene.h"

#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/core/Director.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Value.h"
#include "engine/input/TouchListener.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/ceremony/CarScene.h"
#include "game/common/MultiRes.h"
#include "game/common/Screen.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"
#include "game/common/ThumbnailCells.h"
#include "game/common/TimedSteps.h"
#include "game/finale/FinalScene.h"
#include "game/finale/Photo.h"
#include "game/common/CommunicationHelper.h"
#include "game/common/DialogHelper.h"
#include "game/common/SettingsButton.h"
#include "game/items/ItemCodes.h"
#include "game/items/MakeupEraser.h"
#include "game/items/MakeupItem.h"
#include "game/studio/DressupLayer.h"

#include <cmath>

using engine::Vec2;

namespace {

constexpr const char* kMakeupData = "MakeupData.plist";
constexpr const char* kEraserData = "MakeupEraserData.plist";
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kPressedGrey{166, 166, 166};
constexpr engine::Color3B kDotGrey{120, 120, 120};
constexpr int kPressedOpacity = 220;
constexpr double kPageSlide = 0.27;
constexpr double kSnapBack = 0.3;
constexpr double kSideBarSlide = 0.5;
constexpr float kSideBarPeriod = 1.5f;
constexpr float kSwipeDistance = 60;
constexpr float kBarTop = 70; // a tool lifted above Y(70) has left the bar
constexpr float kEraserSpeed = 1500;
constexpr int kHeldZ = 12;
constexpr int kLoadingTag = 12210;
// On the full figure the face stands over the dress, bangles and necklace (z 1 to 3) and under the
// hair and veil (z 4 and 5).
constexpr int kFaceOnFigureZ = 3;
constexpr const char* kReviewGroup = "MakeupSelector";

int figure() {
    return engine::SettingsStore::shared().getInt(Keys::Character, 1);
}

ScaleRule ruleNamed(const std::string& name) {
    if (name == "Stretch") {
        return ScaleRule::Stretch;
    }
    if (name == "Average") {
        return ScaleRule::Average;
    }
    if (name == "Max") {
        return ScaleRule::Max;
    }
    if (name == "Min") {
        return ScaleRule::Min;
    }
    return ScaleRule::None;
}

void setShown(engine::Node* node, bool shown) {
    if (node) {
        node->setVisible(shown);
    }
}

void setEnabled(engine::MenuItem* item, bool enabled) {
    if (item) {
        item->setEnabled(enabled);
    }
}

bool paints(const MakeupItem* item) {
    return item && (item->getMaskable() || item->getRemovable());
}

void swapPicture(engine::Node* node, const std::string& path) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        sprite->setPicture(path);
    }
}

} // namespace

std::shared_ptr<engine::Scene> MakeupScene::scene() {
    return ActivityScene::sceneOf<MakeupScene>();
}

MakeupScene::~MakeupScene() = default;

bool MakeupScene::init() {
    // The data files first: without them the studio is not built, and nothing of it is set.
    if (!ActivityScene::init() || !readDataFiles()) {
        return false;
    }
    winSize = engine::Director::get().getWinSize();
    banner = Screen::banner(this);
    Flow::setScene(SceneId::Makeup);
    touchEnabled = false;
    initScreen();
    Sfx::loadSounds("mfx/itempick.mp3", "mfx/itemapply.mp3", "mfx/spray.mp3", "mfx/shimmer.mp3",
                    "mfx/itempick.mp3", "mfx/itemapply.mp3", "mfx/tap2.mp3", nullptr);
    addCarLayer();
    Flow::setWasInGamePlay(true);
    return true;
}

void MakeupScene::initScreen() {
    const int n = figure();
    background = Screen::sprite(this, "MakeupScene/bg.png",
                                {.scale = ScaleRule::Stretch540, .at = design(320, 480), .z = -2});
    dialogHelper = DialogHelper::addTo(this, 31, DialogHelper::BackKey::MainMenuDialog);
    settingsButton = SettingsButton::addTo(this, 30, [this] { cameraButtonClicked(); });
    Flow::setWasInGamePlay(true);
    addFinalLayer();
    addBars();
    initMakeupItems();
    addDefaultItems();
    adddMakeupErasers();
    addSubItemsTableView();
    addNavigationButtons();
    addDressupLayer();
    pagesHolder->setPosition(-7 * winSize.width, 0); // page 8 in view; the entry slides to page 1

    Screen::place(this, engine::ParticleSystem::create("MakeupScene/dressblink2.plist"),
                  {.scale = ScaleRule::Average, .at = design(320, 480)});
    halfBody = Screen::sprite(this, engine::format("MakeupScene/Girls/Body/half body%i.png", n),
                              {.scale = ScaleRule::Average, .at = design(0, 0), .anchor = Vec2{0, 0}});
    if (fullBody) {
        fullBody->setPicture(engine::format("MakeupScene/Girls/Body/full body%i.png", n));
        fullBody->setVisible(false);
    }
    if (figureOverlay) {
        figureOverlay->setVisible(false);
        figureOverlay->setOpacity(0);
    }
    engine::Node* face = pictureOf(ItemCode::Face);
    if (face) {
        swapPicture(face, engine::format("MakeupScene/Girls/Body/face%i.png", n));
        face->setPosition(convertToNodeSpace(halfBody->convertToWorldSpace({256, 546})));
        Screen::sprite(face, "MakeupScene/sclera.png", {.at = pixels(154, 210), .z = 2});
    }
    Screen::sprite(halfBody, "MakeupScene/Girls/makeupdress.png", {.at = pixels(314, 166)});
    if (face) {
        eyebrows = Screen::sprite(face, engine::format("MakeupScene/Girls/Eyebrows/%i.png", n),
                                  {.at = pixels(156, 232), .z = 3});
    }
    engine::Node* hair = pictureOf(ItemCode::MakeupHair);
    engine::Node* lenses = pictureOf(ItemCode::Lenses);
    if (n == 1) {
        swapPicture(hair, "MakeupScene/Hair/Images/1.png");
        swapPicture(lenses, "MakeupScene/Lenses/Images/1.png");
    } else {
        swapPicture(hair, "MakeupScene/Hair/Images/5.png");
        swapPicture(lenses, "MakeupScene/Lenses/Images/3.png");
        if (MakeupItem* lens = itemWithCode(ItemCode::Lenses)) {
            lens->applySubItem(3, true);
        }
        swapPicture(pictureOf(ItemCode::DressupHair), "MakeupScene/Hair/Images/Dressup/5.png");
    }
    engine::AudioEngine::shared().setEffectsVolume(1.0f);
    auto* cover = Screen::sprite(this, "MakeupScene/blackbg.png",
                                 {.scale = ScaleRule::Stretch, .at = design(320, 480), .z = 200});
    cover->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::FadeOut::create(0.5),
                                              engine::RemoveSelf::create()));

    auto listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](const engine::Touch& touch) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](const engine::Touch& touch) { onTouchCancelled(touch); };
    addTouchListener(listener);
}

void MakeupScene::addBars() {
    bottomBar =
        Screen::sprite(this, "MakeupScene/bottombar.png",
                       {.scale = ScaleRule::Stretch, .at = design(0, 0), .z = 10, .anchor = Vec2{0, 0}});
    pagesHolder = Screen::place(this, engine::Node::create(), {.z = 10});
    for (int n = 1; n <= kPageCount; ++n) {
        auto* page =
            Screen::sprite(pagesHolder, "MakeupScene/bottombar.png",
                           {.scale = ScaleRule::Min, .at = design(320 + 640 * (n - 1), 70), .tag = n});
        page->setOpacity(0); // the page itself is invisible; its tools are not
    }
    currentPage = 1;
    currentPageNode = pageNode(1);
    // Only the pages on the screen (or about to slide onto it) are drawn: the eight others would
    // cost a draw call a tool every frame for nothing.
    schedule([this](float) { showPagesInView(); }, 0, "pagesInView");
    sideHolder = Screen::place(this, engine::Node::create(), {.z = 10});
    sidebar = Screen::sprite(
        sideHolder, "MakeupScene/sidebar.png",
        {.scale = ScaleRule::Average, .at = pixels(winSize.width, Y(520)), .z = 3, .anchor = Vec2{1, 0.5f}});
    dotsHolder = Screen::place(this, engine::Node::create(), {.z = 15});
    for (int k = 0; k < kPageCount; ++k) {
        auto* dot = Screen::sprite(dotsHolder, "MakeupScene/circle.png",
                                   {.scale = ScaleRule::Average, .at = design(180 + 35 * k, 15), .z = 15});
        dot->setColor(k == 0 ? kWhite : kDotGrey);
        pageDots.push_back(dot);
    }
}

bool MakeupScene::readDataFiles() {
    engine::ValueArray itemRecords;
    if (!ItemDataFiles::readRequired(kMakeupData, itemRecords, 1, "The makeup studio") ||
        !ItemDataFiles::readRequired(kEraserData, eraserRecords, 0, "The makeup studio")) {
        return false;
    }
    ItemDataFiles::makeupItemsFrom(itemRecords, kMakeupData, items);
    return true;
}

void MakeupScene::initMakeupItems() {
    currentItem = items.empty() ? nullptr : items.front().get();
}

void MakeupScene::placeFigureCanvases() {
    // Items 102 and 103 are removable items (reset when the bride changes) whose pictures are
    // shown as the full figure and its overlay; their canvases are kept, unseen, in a hidden node.
    figureCanvases = Screen::place(this, engine::Node::create(), {.visible = false});
}

void MakeupScene::addDefaultItems() {
    placeFigureCanvases();
    for (const auto& item : items) {
        const int code = item->getItemCode();
        engine::Node* parent = this;
        if (code == ItemCode::FullBody || code == ItemCode::FigureOverlay) {
            parent = figureCanvases;
        } else if (item->getParentCode() != 0) {
            parent = pictureOf(item->getParentCode());
            if (!parent) {
                engine::Log::warning(
                    engine::format("%s names item %d as its parent, which comes nowhere before it",
                                   kMakeupData, item->getItemCode()));
                parent = this;
            }
        }
        engine::Sprite* page = pageNode(item->getPageNum());
        if (!page) {
            engine::Log::warning(engine::format("%s: item %d stands on page %d; the pages are 1 to %d",
                                                kMakeupData, code, item->getPageNum(), kPageCount));
        }
        item->addDefaultItem(parent, page);
        if (code == ItemCode::FullBody || code == ItemCode::FigureOverlay) {
            // The figure as the scene shows it: the item's picture, placed like a plain item's.
            engine::Sprite* shown =
                Screen::sprite(this, engine::format("%s1.png", item->getSubItemsNamePrefix().c_str()),
                               {.scale = ruleNamed(item->getMultiResType()),
                                .at = design(item->getItemPosition().x, item->getItemPosition().y),
                                .z = item->getZOrder(),
                                .anchor = item->getAnchorPoint()});
            (code == ItemCode::FullBody ? fullBody : figureOverlay) = shown;
        }
    }
}

void MakeupScene::adddMakeupErasers() {
    std::vector<EraserEntry> erasers;
    ItemDataFiles::erasersFrom(eraserRecords, kEraserData, erasers);
    eraserRecords.clear();
    for (const EraserEntry& entry : erasers) {
        ItemDataFiles::placeEraser(entry, *pagesHolder);
    }
}

void MakeupScene::addSubItemsTableView() {
    auto table = engine::TableView::create(this, {avg(130), avg(510)});
    table->setDelegate(this);
    table->setDirection(engine::TableView::Direction::Vertical); // cell 0 at the top
    const Vec2 at = sideHolder->convertToNodeSpace(sidebar->convertToWorldSpace({10, 80}));
    subItemsTable = Screen::place(sideHolder, std::move(table), {.at = pixels(at.x, at.y), .z = 10});
    subItemsTable->reloadData();
    sideHolder->setPosition(X(230), Y(0));
    lastCellIndex = -1;
}

// ---- the stages after makeup ---------------------------------------------------------------

void MakeupScene::addFinalLayer() {
    auto layer = FinalScene::create();
    finalLayer = layer.get();
    addChild(std::move(layer), 29);
    finalLayer->initLayer({this, settingsButton, banner, dialogHelper});
    finalLayer->setVisible(false);
}

void MakeupScene::addNavigationButtons() {
    auto back =
        Screen::button("btns/back.png", "btns/backs.png",
                       [this](engine::ImageButton*) { backButtonClicked(); }, {.scale = ScaleRule::Average});
    auto next =
        Screen::button("btns/next.png", "btns/nexts.png",
                       [this](engine::ImageButton*) { nextButtonClicked(); }, {.scale = ScaleRule::Average});
    navigationMenu = Screen::menu(this, {back, next}, {.at = design(550, 793), .visible = false});
    navigationMenu->alignItemsHorizontallyWithPadding(avg(20));
}

void MakeupScene::addDressupLayer() {
    auto layer = DressupLayer::create();
    dressupLayer = layer.get();
    addChild(std::move(layer), 5);
    dressupLayer->makeupScene = this;
    dressupLayer->items = items;
    dressupLayer->initScreen();
    dressupLayer->setVisible(false);
    dressupLayer->displaySubItems();
}

void MakeupScene::addCarLayer() {
    auto layer = CarScene::create();
    carLayer = layer.get();
    addChild(std::move(layer), 10);
    carLayer->setVisible(false);
    carLayer->addNextButton([this](CarScene&) { showFinalScreen(); });
}

// A black sheet over the scene at `z` that fades in and out, then goes; the stage changes while
// the screen is black.
engine::Sprite* MakeupScene::addCover(int z) {
    auto* cover = Screen::sprite(this, "MakeupScene/blackbg.png",
                                 {.scale = ScaleRule::Stretch, .at = design(320, 480), .z = z});
    cover->setOpacity(0);
    return cover;
}

void MakeupScene::nextButtonClicked() {
    if (inDressup) {
        showCarScene();
        return;
    }
    settingsButton->closeMenu();
    inDressup = true;
    addCover(31)->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5), engine::FadeOut::create(0.5), engine::RemoveSelf::create()));
    TimedSteps::after(this, 0.5, [this] { setUpDressupScene(); });
}

void MakeupScene::backButtonClicked() {
    settingsButton->closeMenu();
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    inDressup = false;
    addCover(20)->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5), engine::FadeOut::create(0.5), engine::RemoveSelf::create()));
    TimedSteps::after(this, 0.5, [this] { hideDressupScene(); });
}

void MakeupScene::placeFaceOnFullBody(Vec2 at) {
    engine::Node* face = pictureOf(ItemCode::Face);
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
    face->setScale(avg(0.27f) / fullBody->getScaleX());
    face->setPosition(at);
}

void MakeupScene::placeFaceOnHalfBody() {
    engine::Node* face = pictureOf(ItemCode::Face);
    if (!face) {
        return;
    }
    if (face->getParent() != this) {
        const MakeupItem* item = itemWithCode(ItemCode::Face);
        std::shared_ptr<engine::Node> keep = face->shared();
        face->removeFromParent(false);
        addChild(std::move(keep), item ? item->getZOrder() : 0);
    }
    face->setScale(avg(1));
    face->setPosition(convertToNodeSpace(halfBody->convertToWorldSpace({256, 546})));
}

void MakeupScene::setUpDressupScene() {
    placeFaceOnFullBody({135, 708.5f});
    touchEnabled = false;
    for (engine::Node* node : {dotsHolder, static_cast<engine::Node*>(halfBody), pagesHolder,
                               static_cast<engine::Node*>(bottomBar), sideHolder,
                               pictureOf(ItemCode::MakeupHair), pictureOf(ItemCode::HiddenInDressup)}) {
        setShown(node, false);
    }
    for (engine::Node* node :
         {static_cast<engine::Node*>(fullBody), static_cast<engine::Node*>(figureOverlay),
          static_cast<engine::Node*>(dressupLayer), static_cast<engine::Node*>(navigationMenu)}) {
        setShown(node, true);
    }
    dressupLayer->enableDressupItems();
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

void MakeupScene::hideDressupScene() {
    placeFaceOnHalfBody();
    pagesHolder->setPosition(-7 * winSize.width, 0);
    currentPage = 8;
    currentPageNode = pageNode(8);
    // The dots follow: the page left for dress-up may have been 9.
    for (size_t k = 0; k < pageDots.size(); ++k) {
        pageDots[k]->setColor(k == 7 ? kWhite : kDotGrey);
    }
    for (engine::Node* node : {dotsHolder, static_cast<engine::Node*>(halfBody), pagesHolder,
                               static_cast<engine::Node*>(bottomBar), sideHolder,
                               pictureOf(ItemCode::MakeupHair), pictureOf(ItemCode::HiddenInDressup)}) {
        setShown(node, true);
    }
    for (engine::Node* node :
         {static_cast<engine::Node*>(fullBody), static_cast<engine::Node*>(figureOverlay),
          static_cast<engine::Node*>(dressupLayer), static_cast<engine::Node*>(navigationMenu)}) {
        setShown(node, false);
    }
    dressupLayer->disableDressupItems();
    CommunicationHelper::showAdMobInterstitial(1);
    touchEnabled = true;
}

void MakeupScene::showCarScene() {
    navigationMenu->setEnabled(false);
    settingsButton->closeMenu();
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    inDressup = false;
    Flow::setSceneToFinale();
    coverWhileLoading();
    TimedSteps::after(this, 4, [this] {
        CommunicationHelper::showBannerAd();
        CommunicationHelper::dismissNativeAd();
        carLayer->setVisible(true);
        CommunicationHelper::showAdMobInterstitial(1);
    });
}

// The screen goes black, the loading screen shows for 4 s, and the next stage fades in.
void MakeupScene::coverWhileLoading() {
    addCover(31)->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5), engine::CallFunc::create([this] { showLoading(); }),
        engine::DelayTime::create(4), engine::FadeIn::create(0.5), engine::FadeOut::create(0.5),
        engine::RemoveSelf::create()));
}

void MakeupScene::showLoading() {
    CommunicationHelper::hideBannerAd();
    CommunicationHelper::showNativeAd();
    auto* loading = Screen::place(this, engine::Layer::create(), {.z = 120, .tag = kLoadingTag});
    Screen::background(loading, "MainMenuScene/bg.png");
    Screen::sprite(loading, "LoadingScene/text.png", {.scale = ScaleRule::Average, .at = design(320, 740)});
    loading->runAction(
        engine::Sequence::create(engine::DelayTime::create(4.5), engine::RemoveSelf::create()));
}

void MakeupScene::showFinalScreen() {
    coverWhileLoading();
    TimedSteps::after(this, 4, [this] {
        setUpFinalScene();
        playSoundEffect();
    });
}

void MakeupScene::setUpFinalScene() {
    CommunicationHelper::dismissNativeAd();
    CommunicationHelper::showBannerAd();
    for (engine::Node* figure : {fullBody, figureOverlay}) {
        if (figure) {
            figure->setPosition(X(260), Y(370));
        }
    }
    placeFaceOnFullBody({134.5f, 708.5f});
    for (engine::Node* node :
         {static_cast<engine::Node*>(carLayer), static_cast<engine::Node*>(background),
          static_cast<engine::Node*>(dressupLayer), static_cast<engine::Node*>(navigationMenu)}) {
        setShown(node, false);
    }
    dressupLayer->disableDressupItems();
    finalLayer->setVisible(true);
    finalLayer->enableScreen();
}

void MakeupScene::playSoundEffect() {
    Sfx::playsoundeffect("mfx/chime.mp3", false);
}

void MakeupScene::showReviewDialog() {
    engine::MessageBridge& bridge = engine::MessageBridge::shared();
    bridge.removeGroup(kReviewGroup);
    bridge.addHandler(
        kReviewGroup, "reviewDialogStatus",
        [this](engine::Node* node, const engine::Value& value) { reviewDialogStatus(node, value); }, this);
    bridge.send("showReviewDialog",
                engine::Value(engine::ValueMap{{"to_be_called", engine::Value("reviewDialogStatus")}}));
}

void MakeupScene::reviewDialogStatus(engine::Node*, const engine::Value& value) {
    if (value.isMap() && value["Value"].asBool()) {
        return;
    }
    CommunicationHelper::showAdMobInterstitial(1);
}

void MakeupScene::cameraButtonClicked() {
    // The finale takes its own photo. Going by the stage rather than by "Scene" alone: a studio
    // entered straight on its finale never wrote "FinalScene", and the car stage has.
    if (finalLayer && finalLayer->isVisible()) {
        finalLayer->cameraButtonClicked();
        return;
    }
    engine::ImageButton* camera = settingsButton->cameraButton;
    if (camera && !camera->isEnabled()) {
        return; // a photo is on its way
    }
    Sfx::playsoundeffect("mfx/camera.mp3", false);
    setEnabled(camera, false);
    // The bars come back as they were: in dress-up and on the car they stay away.
    const bool sideShown = sideHolder->isVisible(), pagesShown = pagesHolder->isVisible(),
               barShown = bottomBar->isVisible();
    for (engine::Node* node :
         {sideHolder, pagesHolder, static_cast<engine::Node*>(bottomBar),
          static_cast<engine::Node*>(settingsButton), static_cast<engine::Node*>(banner)}) {
        setShown(node, false);
    }
    const std::shared_ptr<engine::RenderTarget> shot = Photo::capture(this, 20);
    setShown(settingsButton, true);
    setShown(sideHolder, sideShown);
    setShown(bottomBar, barShown);
    setShown(pagesHolder, pagesShown);
    Photo::flash(settingsButton, 2);
    setShown(banner, true);
    Photo::save(*shot, this, [this](bool written) {
        if (written) {
            Photo::tellHost();
            Photo::say(Photo::kSavedMessage);
        } else {
            Photo::say(Photo::kNotSavedMessage);
        }
        setEnabled(settingsButton->cameraButton, true);
    });
}

void MakeupScene::enableTouch() {
    touchEnabled = true;
}

void MakeupScene::onEnterTransitionDidFinish() {
    ActivityScene::onEnterTransitionDidFinish();
    const bool showDressup = Flow::showDressup();
    const bool showFinal = Flow::showFinalScene();
    if (!showDressup && !showFinal) {
        CommunicationHelper::showAdMobInterstitial(1);
    }
    if (showDressup) {
        pagesHolder->setPosition(-7 * winSize.width, 0);
        touchEnabled = true;
        currentPage = 8;
        currentPageNode = pageNode(8);
        inDressup = true;
        setUpDressupScene();
    } else if (showFinal) {
        pagesHolder->setPosition(-7 * winSize.width, 0);
        currentPage = 8;
        currentPageNode = pageNode(8);
        if (engine::Node* face = pictureOf(ItemCode::Face)) {
            // The finale's default make-up, as the studio would have painted it.
            Screen::sprite(face, "MakeupScene/Eyeshades/Images/1.png", {.at = pixels(154, 210)});
            Screen::sprite(face, "MakeupScene/EyeLiners/Images/1.png", {.at = pixels(154, 210)});
            Screen::sprite(face, "MakeupScene/Mascara/1/Images/1.png", {.at = pixels(154, 210)});
            Screen::sprite(face, "MakeupScene/Blushon/Images/1.png", {.at = pixels(156.5f, 117.5f)});
            Screen::sprite(face, "MakeupScene/Lipsticks/1/Images/1.png", {.at = pixels(152.5f, 70.5f)});
        }
        setUpDressupScene();
        setUpFinalScene();
    } else if (enteredBefore) {
        if (subItemsTable) {
            touchEnabled = true;
            subItemsTable->reloadData();
        }
    } else {
        pagesHolder->runAction(engine::Sequence::create(engine::MoveTo::create(1.2, {0, 0}),
                                                        engine::CallFunc::create([this] { enableTouch(); })));
    }
    enteredBefore = true;
}

// ---- the side table --------------------------------------------------------------------------

size_t MakeupScene::numberOfCellsInTableView(engine::TableView&) {
    return currentItem ? size_t(std::max(0, currentItem->getSubItemsCount())) : 0;
}

engine::Size MakeupScene::cellSizeForTable(engine::TableView&) {
    return {X(280), Y(280)};
}

engine::Size MakeupScene::tableCellSizeForIndex(engine::TableView&, size_t) {
    return {X(120), Y(120)};
}

std::shared_ptr<engine::TableViewCell> MakeupScene::tableCellAtIndex(engine::TableView& table, size_t idx) {
    const std::string prefix = currentItem ? currentItem->getThumbnailPrefix() : std::string();
    return ThumbnailCells::cell(table, engine::format("%s%zu.png", prefix.c_str(), idx + 1), X(4));
}

void MakeupScene::tableCellTouched(engine::TableView&, engine::TableViewCell& cell) {
    const int i = int(cell.getIdx());
    if (i == lastCellIndex || !currentItem) {
        return;
    }
    Sfx::playsoundeffect("mfx/itemapply.mp3", false);
    ThumbnailCells::pop(cell);
    lastCellIndex = i;
    MakeupItem* chosen = currentItem;
    chosen->applySubItem(i + 1, true);
    if (!paints(chosen)) {
        // Plain items of one category change together (left and right earrings and the like).
        for (MakeupItem* item : ItemDataFiles::itemsOfCategory(items, chosen->getCategoryCode())) {
            item->applySubItem(i + 1, false);
        }
    }
    if (chosen->getItemCode() == ItemCode::Face) {
        setCharacterPrefs(i + 1);
    }
}

// ---- pages -----------------------------------------------------------------------------------

engine::Sprite* MakeupScene::pageNode(int n) const {
    return pagesHolder ? dynamic_cast<engine::Sprite*>(pagesHolder->getChildByTag(n)) : nullptr;
}

void MakeupScene::showPagesInView() {
    // Checked before the frame's actions run: while the pages slide, a page one frame's slide
    // away from the screen already counts as in view.
    const float margin = pagesHolder->getNumberOfRunningActions() > 0 ? X(160) : 0;
    for (int n = 1; n <= kPageCount; ++n) {
        engine::Sprite* page = pageNode(n);
        if (!page) {
            continue;
        }
        const engine::Rect box = page->getBoundingBox();
        const float left = pagesHolder->convertToWorldSpace({box.minX(), 0}).x;
        const float right = pagesHolder->convertToWorldSpace({box.maxX(), 0}).x;
        page->setVisible(right > -margin && left < winSize.width + margin);
    }
}

void MakeupScene::movePagesTo(int page, double duration) {
    const float x = std::trunc(-(winSize.width * float(page - 1)));
    pagesHolder->stopAllActions();
    pagesHolder->runAction(engine::Sequence::create(engine::MoveTo::create(duration, {x, 0}),
                                                    engine::CallFunc::create([this] { pageSwitched(); })));
}

void MakeupScene::changePage(int page, const char* sound) {
    sideBarMoving = false;
    hideSubItemsBar();
    previousPage = currentPage;
    pageMoving = true;
    touchEnabled = false;
    currentPage = page;
    currentPageNode = pageNode(page);
    movePagesTo(page, kPageSlide);
    Sfx::playsoundeffect(sound, false);
}

void MakeupScene::showNextPage() {
    if (pageMoving || currentPage == kPageCount) {
        return;
    }
    changePage(currentPage + 1, "mfx/swipe left.mp3");
    if (currentPage == kPageCount) {
        nextButtonClicked();
    }
}

void MakeupScene::showPrevPage() {
    if (pageMoving || currentPage == 1) {
        return;
    }
    changePage(currentPage - 1, "mfx/swipe right.mp3");
}

void MakeupScene::pageSwitched() {
    pageMoving = false;
    touchEnabled = currentPage != kPageCount;
    if (previousPage >= 1 && previousPage <= kPageCount) {
        pageDots[size_t(previousPage - 1)]->setColor(kDotGrey);
    }
    pageDots[size_t(currentPage - 1)]->setColor(kWhite);
}

// ---- the side bar ----------------------------------------------------------------------------

void MakeupScene::showSubItemsBar() {
    if (sideBarMoving) {
        return;
    }
    sideHolder->setVisible(true);
    sideHolder->stopAllActions();
    sideHolder->runAction(engine::Sequence::create(
        engine::EaseElasticOut::create(engine::MoveTo::create(kSideBarSlide, {X(0), Y(0)}), kSideBarPeriod),
        engine::CallFunc::create([this] { updateIsSideBarMovingCheck(); })));
    sideBarMoving = true;
    subItemsBarShown = true;
}

void MakeupScene::hideSubItemsBar() {
    if (sideBarMoving) {
        return;
    }
    sideHolder->stopAllActions();
    sideHolder->runAction(engine::Sequence::create(
        engine::EaseElasticIn::create(engine::MoveTo::create(kSideBarSlide, {X(230), Y(0)}), kSideBarPeriod),
        engine::CallFunc::create([this] { updateIsSideBarMovingCheck(); })));
    subItemsBarShown = false;
    sideBarMoving = true;
}

void MakeupScene::updateIsSideBarMovingCheck() {
    if (subItemsBarShown) {
        Sfx::playsoundeffect("mfx/tap2.mp3", false);
    }
    sideBarMoving = false;
}

// ---- the bride -------------------------------------------------------------------------------

MakeupItem* MakeupScene::itemWithCode(int itemCode) const {
    return ItemDataFiles::findByItemCode(items, itemCode);
}

engine::Node* MakeupScene::pictureOf(int itemCode) const {
    if (itemCode == ItemCode::FullBody && fullBody) {
        return fullBody;
    }
    if (itemCode == ItemCode::FigureOverlay && figureOverlay) {
        return figureOverlay;
    }
    MakeupItem* item = itemWithCode(itemCode);
    return item ? item->getItemSprite() : nullptr;
}

void MakeupScene::setCharacterPrefs(int n) {
    engine::SettingsStore::shared().setInt(Keys::Character, n);
    for (const auto& item : items) {
        switch (item->getItemCode()) {
        case ItemCode::FullBody:
        case ItemCode::FigureOverlay: {
            item->resetRemovableItem(n == 3 ? 2 : 1);
            engine::Sprite* shown = item->getItemCode() == ItemCode::FullBody ? fullBody : figureOverlay;
            if (shown && item->getItemSprite()) {
                shown->setPicture(item->getItemSprite()->picturePath());
            }
            break;
        }
        case ItemCode::Lenses:
            swapPicture(item->getItemSprite(), engine::format("MakeupScene/Lenses/Images/%i.png", n));
            break;
        case ItemCode::MakeupHair:
            if (engine::Sprite* hair = item->getItemSprite()) {
                hair->setPicture(engine::format("MakeupScene/Body/Hair/%i.png", n));
                if (hair->getParent()) {
                    hair->getParent()->reorderChild(hair, 6);
                }
            }
            break;
        default:
            break;
        }
    }
    swapPicture(eyebrows, engine::format("MakeupScene/Eyebrows/%i.png", n));
    // The body follows the face: a new face on the previous figure's neck would not match its skin.
    swapPicture(halfBody, engine::format("MakeupScene/Girls/Body/half body%i.png", n));
    swapPicture(fullBody, engine::format("MakeupScene/Girls/Body/full body%i.png", n));
}

// ---- touches -----------------------------------------------------------------------------------

Vec2 MakeupScene::inPages(Vec2 world) const {
    return pagesHolder->convertToNodeSpace(world);
}

bool MakeupScene::onCurrentPage(Vec2 world) const {
    return currentPageNode && currentPageNode->getBoundingBox().containsPoint(inPages(world));
}

bool MakeupScene::onTouchBegan(const engine::Touch& touch) {
    if (!touchEnabled) {
        return false;
    }
    if (toolHeld || eraserHeld) {
        return true; // another touch holds a tool
    }
    const Vec2 p = touch.getLocation();
    if (onCurrentPage(p)) {
        swipeStartX = int(p.x);
        swipeStartProduct = p.x * float(currentPage);
        pagesStartX = int(pagesHolder->getPositionX());
        swipeArmed = true;
    }
    if (!currentPageNode) {
        return true;
    }
    const Vec2 onPage = currentPageNode->convertToNodeSpace(p);
    // A copy: picking a tool reorders the page's children.
    const std::vector<std::shared_ptr<engine::Node>> tools = currentPageNode->getChildren();
    for (const auto& child : tools) {
        if (!child->getBoundingBox().containsPoint(onPage)) {
            continue;
        }
        touchedTool = child.get();
        const int tag = child->getTag();
        if (tag == kEraserTag) {
            currentEraser = dynamic_cast<MakeupEraser*>(child.get());
            if (!currentEraser) {
                continue;
            }
            eraserHeld = true;
            currentPageNode->reorderChild(currentEraser, kHeldZ);
            currentEraser->setPositionY(currentEraser->getPositionY() + 10);
            for (MakeupItem* item : ItemDataFiles::itemsOfCategory(items, currentEraser->getCategoryCode())) {
                item->eraseSelected();
                eraseList.push_back(item);
            }
            break;
        }
        if (tag > 100) {
            toolHeld = true;
            showSubItems(tag);
            if (tag > 199) {
                break; // a bottle
            }
            if (paints(currentItem) && currentItem->getApplier()) {
                engine::Sprite* applier = currentItem->getApplier();
                applier->setPositionY(applier->getPositionY() + 20);
            }
            break;
        }
    }
    if (touchedTool) {
        touchedTool->setColor(kPressedGrey);
        touchedTool->setOpacity(kPressedOpacity);
    }
    return true;
}

void MakeupScene::showSubItems(int tag) {
    const bool isCurrent = currentItem && (tag == currentItem->getItemCode() ||
                                           tag == currentItem->getItemCode() + kBottleTagOffset);
    if (isCurrent) {
        const bool bottle = tag == currentItem->getItemCode() + kBottleTagOffset;
        // The applier of a painted item is for painting: only its bottle opens and closes the bar.
        if ((bottle || !currentItem->getMaskable()) && currentItem->getSubItemsCount() > 0) {
            if (subItemsBarShown) {
                hideSubItemsBar();
            } else {
                showSubItemsBar();
            }
        }
    } else {
        MakeupItem* found = nullptr;
        for (const auto& item : items) {
            if (item->getItemCode() == tag || item->getItemCode() + kBottleTagOffset == tag) {
                found = item.get();
                break;
            }
        }
        if (found) {
            currentItem = found;
            if (engine::Sprite* applier = found->getApplier(); applier && applier->getParent()) {
                applier->getParent()->reorderChild(applier, kHeldZ);
            }
            if (found->getSubItemsCount() <= 0) {
                hideSubItemsBar();
            } else {
                lastCellIndex = -1;
                subItemsTable->reloadData();
                showSubItemsBar();
            }
        }
    }
    if (tag <= 199 && currentItem && currentItem->getApplier()) {
        currentItem->getApplier()->stopAllActions(); // a put-back move ends where it is
    }
    if (currentItem && currentItem->getShadow()) {
        currentItem->getShadow()->setVisible(false);
    }
}

void MakeupScene::releaseTouchedTool() {
    if (touchedTool) {
        touchedTool->setColor(kWhite);
        touchedTool->setOpacity(255);
    }
}

void MakeupScene::onTouchMoved(const engine::Touch& touch) {
    const Vec2 p = touch.getLocation();
    if (onCurrentPage(p) && swipeArmed) {
        const int d = int(winSize.width * float(currentPage - 1) + p.x);
        // Page 1 has nothing before it: a drag to the right leaves the pages where they are.
        if (!(currentPage == 1 && swipeStartProduct < float(d))) {
            pagesHolder->setPositionX(p.x - float(swipeStartX) + float(pagesStartX));
        }
    } else if (eraserHeld && currentEraser) {
        if (swipeArmed && p.y > Y(kBarTop)) {
            swipeArmed = false;
            releaseTouchedTool();
            Sfx::playsoundeffect("mfx/itempick.mp3", false);
        } else if (!swipeArmed && touchedTool && touchedTool->getOpacity() != 255) {
            releaseTouchedTool();
        }
        toolMoved = true;
        currentEraser->setPosition(currentEraser->getParent()->convertToNodeSpace(p));
        for (MakeupItem* item : eraseList) {
            item->eraseMakeup(p, currentEraser->getEraserSize());
        }
    } else if (toolHeld) {
        if (p.y > Y(kBarTop) && swipeArmed) {
            swipeArmed = false;
            releaseTouchedTool();
            Sfx::playsoundeffect("mfx/itempick.mp3", false);
        }
        if (touchedTool && touchedTool->getOpacity() != 255) {
            releaseTouchedTool();
        }
        toolMoved = true;
        if (currentItem && currentItem->getMaskable()) {
            if (!applierReady) {
                applierReady = true;
                currentItem->setUpApplierPrefs();
            }
            currentItem->applyMask(p);
        } else if (currentItem && currentItem->getRemovable()) {
            if (!applierReady) {
                applierReady = true;
                currentItem->setUpApplierPrefs();
            }
            currentItem->eraseMakeup(p, 0);
        }
        swipeArmed = false;
    }
    if ((eraserHeld || toolMoved) && !onCurrentPage(p) && !snappedBack) {
        // A half-made swipe snaps back once a tool leaves the bar.
        snappedBack = true;
        pagesHolder->runAction(
            engine::MoveTo::create(kSnapBack, {-winSize.width * float(currentPage - 1), 0}));
    }
}

void MakeupScene::onTouchEnded(const engine::Touch& touch) {
    const Vec2 p = touch.getLocation();
    if (swipeArmed) {
        swipeArmed = false;
        const float s = float(swipeStartX) - p.x;
        const int before = currentPage;
        if (s >= X(kSwipeDistance)) {
            showNextPage();
        } else if (s <= X(-kSwipeDistance)) {
            showPrevPage();
        }
        if (currentPage == before && !pageMoving) {
            // A short drag, or one towards a page that is not there (before page 1): the pages
            // go back to where they stand rather than staying where the finger left them.
            pagesHolder->runAction(
                engine::MoveTo::create(kSnapBack, {-winSize.width * float(currentPage - 1), 0}));
        }
    }
    if (touchedTool) {
        releaseTouchedTool();
        if (!pageMoving && !paints(currentItem) && !eraserHeld) {
            Sfx::playsoundeffect("mfx/itempick.mp3", false);
        }
    }
    if (eraserHeld) {
        eraserHeld = false;
        putBackEraser(); // it keeps z 12 within its page
    } else if (toolHeld && paints(currentItem)) {
        applierReady = false;
        currentItem->putBackApplier();
    }
    touchedTool = nullptr;
    toolHeld = false;
    toolMoved = false;
    snappedBack = false;
}

void MakeupScene::onTouchCancelled(const engine::Touch& touch) {
    onTouchEnded(touch);
}

void MakeupScene::putBackEraser() {
    eraseList.clear();
    if (!currentEraser) {
        return;
    }
    const Vec2 from = currentEraser->getPosition();
    const Vec2 to = currentEraser->getInitialPos();
    const double d = std::hypot(double(from.x - to.x), double(from.y - to.y));
    currentEraser->runAction(engine::EaseOut::create(engine::MoveTo::create(d / kEraserSpeed, to), 1.0f));
}
