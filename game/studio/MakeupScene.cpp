/*
 * Builds and runs the bride's makeup studio: it lays tools out on sliding pages, lists their
 * sub-items in a side table, and turns touches into painting, erasing or a change of picture.
 * Set-up runs from init through readDataFiles and initScreen, where later steps look up nodes and
 * items made by earlier ones. A touch picks a tool in onTouchBegan, drives it in onTouchMoved and
 * puts it back in onTouchEnded, with the held-tool flags, currentItem and eraseList carrying the
 * state between them. A touched table cell applies its sub-item to currentItem. Swipes, the bar's
 * slide and the later stages are handed to pages, sideBar and stages.
 */
#include "game/studio/MakeupScene.h"

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Value.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SpriteButton.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/ceremony/CarScene.h"
#include "game/common/BrideChoices.h"
#include "game/common/BrideFigure.h"
#include "game/common/Screen.h"
#include "game/common/SettingsButton.h"
#include "game/common/SettingsKeys.h"
#include "game/common/Sfx.h"
#include "game/common/ThumbnailCells.h"
#include "game/finale/FinalScene.h"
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
// Also serves as a mark: the drag methods take an opacity other than 255 to mean that the tool
// still wears its pressed look.
constexpr int kPressedOpacity = 220;
constexpr float kBarTop = 70; // a tool lifted above Y(70) has left the bar
// Distance per second: putBackEraser divides the way home by this, so the speed is the same from
// near or far.
constexpr float kEraserSpeed = 1500;
constexpr int kHeldZ = 12;

int figure() {
    return BrideChoices::figure();
}

// Matches the exact spelling; an unknown or empty name gives None instead of failing.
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

// True for items worked on by dragging an applier, false for plain ones that just change picture.
// Null gives false, so a true result also proves that the pointer can be used.
bool paints(const MakeupItem* item) {
    return item && (item->getMaskable() || item->getRemovable());
}

// The cast yields null both for a null node and for one that is no Sprite, so callers can pass the
// result of a lookup unchecked.
void swapPicture(engine::Node* node, const std::string& path) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        sprite->setPicture(path);
    }
}

// A plain item put on sub-item n by the studio itself (the set-up, a figure change): picture and
// selection together, silently, so the item's table takes the next choice as any other.
void wear(MakeupItem* item, int n, const std::string& picture) {
    if (item) {
        swapPicture(item->getItemSprite(), picture);
        item->setSelectedSubItemNum(n);
    }
}

// A prefix ending in "Hair/" with n = 5 gives a path ending in "Hair/5.png". The empty path for a
// null item is not used, because wear tests the same item.
std::string subItemPicture(const MakeupItem* item, int n) {
    return item ? engine::format("%s%i.png", item->getSubItemsNamePrefix().c_str(), n) : std::string();
}

// The studio hair nearest in colour to each colour of the hair colour scene (1 to 4): dark brown,
// wine, copper and, there being no blonde, the lightest brown.
constexpr int kHairOfColour[BrideFigure::kHairColorCount] = {1, 8, 7, 7};

} // namespace

std::shared_ptr<engine::Scene> MakeupScene::scene() {
    return ActivityScene::sceneOf<MakeupScene>();
}

// Walks the tree depth first and gathers the textures in view, for init to decode. Only children
// are tested for visibility: the node passed in counts whatever its own flag says. A hidden child
// cuts off its whole branch, which is how the stages built hidden keep their pictures undecoded.
void MakeupScene::collectShownPictures(const engine::Node& node,
                                       std::vector<std::shared_ptr<engine::Texture>>& pictures) {
    engine::TextureCache& cache = engine::TextureCache::shared();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        // Added unchecked, so the list may hold nulls; init tests each entry before decoding it.
        pictures.push_back(sprite->getTexture());
    } else if (const auto* button = dynamic_cast<const engine::SpriteButton*>(&node)) {
        // Both states are gathered, so the first press has its picture ready too.
        for (const engine::Sprite* state : {button->getNormalSprite(), button->getSelectedSprite()}) {
            if (state) {
                pictures.push_back(state->getTexture());
            }
        }
    } else if (const std::string path = node.picturePath(); !path.empty() && cache.contains(path)) {
        // Only a picture the cache already holds is taken; a path it does not know is passed over
        // here.
        pictures.push_back(cache.get(path));
    }
    for (const auto& child : node.getChildren()) {
        if (child->isVisible()) {
            collectShownPictures(*child, pictures);
        }
    }
}

MakeupScene::~MakeupScene() = default;

bool MakeupScene::init() {
    // The data files first: without them the studio is not built, and nothing of it is set.
    if (!ActivityScene::init() || !readDataFiles()) {
        return false;
    }
    winSize = engine::Director::get().getWinSize();
    {
        // The later stages are built hidden with the studio: their pictures wait to be decoded
        // until they are first drawn; what the entry shows is decoded now.
        engine::TextureCache::DecodeLater later;
        // Made before initScreen, because addFinalLayer hands the banner on to the final stage.
        banner = Screen::banner(this);
        Flow::setScene(SceneId::Makeup);
        initScreen();
        Sfx::loadSounds("mfx/itempick.mp3", "mfx/itemapply.mp3", "mfx/spray.mp3", "mfx/shimmer.mp3",
                        "mfx/itempick.mp3", "mfx/itemapply.mp3", "mfx/tap2.mp3", nullptr);
        addCarLayer();
    }
    // The block above has closed, so `later` is gone, and the tree is complete: the walk sees just
    // what set-up left visible.
    std::vector<std::shared_ptr<engine::Texture>> shown;
    collectShownPictures(*this, shown);
    for (const std::shared_ptr<engine::Texture>& texture : shown) {
        if (texture) {
            texture->decodeNow();
        }
    }
    return true;
}

// The order of the calls is a chain of needs. addBars makes the pages and the side bar;
// addDefaultItems puts tools on those pages; the erasers and the table hang on the pages' holder
// and the side bar; addDressupLayer copies the finished item list. The bride's own pictures come
// after that, since they are found through pictureOf, which relies on the sprites made by
// addDefaultItems.
void MakeupScene::initScreen() {
    const int n = figure();
    background = Screen::sprite(this, "MakeupScene/bg.png",
                                {.scale = ScaleRule::Stretch540, .at = design(320, 480), .z = -2});
    // Touches wait for the pages' entry slide; the entry asks for its interstitial by the mode.
    finishSetUp({.dialogZ = 31,
                 .settingsZ = 30,
                 .camera = [this] { cameraButtonClicked(); },
                 .touchEnabled = false,
                 .interstitial = false});
    addFinalLayer();
    addBars();
    initMakeupItems();
    addDefaultItems();
    adddMakeupErasers();
    addSubItemsTableView();
    addNavigationButtons();
    addDressupLayer();
    pages.pagesHolder->setPosition(-7 * winSize.width, 0); // page 8 in view; the entry slides to page 1

    Screen::place(this, engine::ParticleSystem::create("MakeupScene/dressblink2.plist"),
                  {.scale = ScaleRule::Average, .at = design(320, 480)});
    // Must exist before the face is placed, because faceOnHalfBody measures from it.
    halfBody = Screen::sprite(this, engine::format("MakeupScene/Girls/Body/half body%i.png", n),
                              {.scale = ScaleRule::Average, .at = design(0, 0), .anchor = Vec2{0, 0}});
    // addDefaultItems sets fullBody and figureOverlay only when the data lists their items, hence
    // the tests here and below.
    if (fullBody) {
        fullBody->setPicture(engine::format("MakeupScene/Girls/Body/full body%i.png", n));
        fullBody->setVisible(false);
    }
    if (figureOverlay) {
        figureOverlay->setVisible(false);
        // Hidden twice over: making it visible later shows nothing until its opacity is raised as
        // well.
        figureOverlay->setOpacity(0);
    }
    engine::Node* face = pictureOf(ItemCode::Face);
    if (face) {
        swapPicture(face, engine::format("MakeupScene/Girls/Body/face%i.png", n));
        face->setPosition(faceOnHalfBody());
        // A child of the face, so it moves and scales with it; z 2 keeps it under the eyebrows,
        // which are added at z 3.
        Screen::sprite(face, "MakeupScene/sclera.png", {.at = pixels(154, 210), .z = 2});
    }
    Screen::sprite(halfBody, "MakeupScene/Girls/makeupdress.png", {.at = pixels(314, 166)});
    if (face) {
        eyebrows = Screen::sprite(face, engine::format("MakeupScene/Girls/Eyebrows/%i.png", n),
                                  {.at = pixels(156, 232), .z = 3});
    }
    engine::Node* lenses = pictureOf(ItemCode::Lenses);
    // Figure 1 starts with lens 1, by picture alone; every other figure starts with lens 3,
    // whatever its own number.
    if (n == 1) {
        swapPicture(lenses, "MakeupScene/Lenses/Images/1.png");
    } else {
        swapPicture(lenses, "MakeupScene/Lenses/Images/3.png");
        if (MakeupItem* lens = itemWithCode(ItemCode::Lenses)) {
            lens->applySubItem(3, false); // under the entry's black cover: silent
        }
    }
    // Hair 1 for figure 1 and 5 for the others, unless this run's hair colour scene coloured it.
    wearHair(Flow::hairColorChosen() ? kHairOfColour[BrideFigure::storedHairColor() - 1] : (n == 1 ? 1 : 5));
    // z 200 lies above the other z values given in this scene (the highest is the dialog's 31), so
    // the cover hides the whole studio at the entry.
    auto* cover = Screen::sprite(this, "MakeupScene/blackbg.png",
                                 {.scale = ScaleRule::Stretch, .at = design(320, 480), .z = 200});
    // Half a second of full black, then a half-second fade, after which the cover takes itself out
    // of the scene.
    cover->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::FadeOut::create(0.5),
                                              engine::RemoveSelf::create()));
}

void MakeupScene::addBars() {
    bottomBar =
        Screen::sprite(this, "MakeupScene/bottombar.png",
                       {.scale = ScaleRule::Stretch, .at = design(0, 0), .z = 10, .anchor = Vec2{0, 0}});
    pages.addPages(this, &sideBar, [this] { nextButtonClicked(); });
    sideHolder = Screen::place(this, engine::Node::create(), {.z = 10});
    // The anchor {1, 0.5} pins the bar's right edge to x = winSize.width, so its place holds for
    // any width of the picture.
    sidebar = Screen::sprite(
        sideHolder, "MakeupScene/sidebar.png",
        {.scale = ScaleRule::Average, .at = pixels(winSize.width, Y(520)), .z = 3, .anchor = Vec2{1, 0.5f}});
    sideBar.attach(sideHolder, "mfx/tap2.mp3");
    pages.addDots();
}

// Stops at the first failure, which makes init fail before anything is drawn. The eraser records
// are only kept at this point: adddMakeupErasers turns them into nodes once the pages exist.
bool MakeupScene::readDataFiles() {
    engine::ValueArray itemRecords;
    if (!ItemDataFiles::readRequired(kMakeupData, itemRecords, 1, "The makeup studio") ||
        !ItemDataFiles::readRequired(kEraserData, eraserRecords, 0, "The makeup studio")) {
        return false;
    }
    ItemDataFiles::makeupItemsFrom(itemRecords, kMakeupData, items);
    // A tool nobody can touch or a surface nobody can paint leaves the studio unable to finish.
    if (const std::string why = ItemDataFiles::unusablePictures(items); !why.empty()) {
        // Emptied again, so that a refused studio holds no items, just as when a file could not be
        // read.
        items.clear();
        ItemDataFiles::refuse(why, "The makeup studio");
        return false;
    }
    return true;
}

// Makes the first record current until a tool is touched. It has to run before
// addSubItemsTableView, whose first reloadData counts its cells from currentItem. With no items it
// stays null, which the table methods allow for.
void MakeupScene::initMakeupItems() {
    currentItem = items.empty() ? nullptr : items.front().get();
}

void MakeupScene::placeFigureCanvases() {
    // Items 102 and 103 are removable items (reset when the bride changes) whose pictures are
    // shown as the full figure and its overlay; their canvases are kept, unseen, in a hidden node.
    figureCanvases = Screen::place(this, engine::Node::create(), {.visible = false});
}

// Goes through the items in file order, and that order matters: a child is hung on its parent's
// sprite, so the parent's record must stand before the child's. An item whose parent is not found
// is still added, on the scene itself, after a warning.
void MakeupScene::addDefaultItems() {
    placeFigureCanvases();
    for (const auto& item : items) {
        const int code = item->getItemCode();
        engine::Node* parent = this;
        if (code == ItemCode::FullBody || code == ItemCode::FigureOverlay) {
            parent = figureCanvases;
        } else if (item->getParentCode() != 0) {
            // For a child of the full body or its overlay this gives the shown sprite, not the
            // canvas, so the child does not vanish inside the hidden figureCanvases node.
            parent = pictureOf(item->getParentCode());
            if (!parent) {
                engine::Log::warning(
                    engine::format("%s names item %d as its parent, which comes nowhere before it",
                                   kMakeupData, item->getItemCode()));
                parent = this;
            }
        }
        engine::Sprite* page = pages.pageNode(item->getPageNum());
        // A wrong page number is reported but does not stop the item: it is added below with a
        // null page.
        if (!page) {
            engine::Log::warning(engine::format("%s: item %d stands on page %d; the pages are 1 to %d",
                                                kMakeupData, code, item->getPageNum(), kPageCount));
        }
        item->addDefaultItem(parent, page);
        // From here on each of these items has two sprites: its own unseen canvas, which the item
        // works on, and the shown one kept in fullBody or figureOverlay. setCharacterPrefs carries
        // the canvas's picture path over to the shown one.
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
    // The records are used up once parsed; a second call would find none and place nothing.
    eraserRecords.clear();
    for (const EraserEntry& entry : erasers) {
        ItemDataFiles::placeEraser(entry, *pages.pagesHolder);
    }
}

void MakeupScene::addSubItemsTableView() {
    auto table = engine::TableView::create(this, {avg(130), avg(510)});
    table->setDelegate(this);
    table->setDirection(engine::TableView::Direction::Vertical); // cell 0 at the top
    // Goes through world space because the side bar is scaled and anchored inside its holder: the
    // point (10, 80) of the bar's own space becomes the matching point of sideHolder, where the
    // table is added.
    const Vec2 at = sideHolder->convertToNodeSpace(sidebar->convertToWorldSpace({10, 80}));
    subItemsTable = Screen::place(sideHolder, std::move(table), {.at = pixels(at.x, at.y), .z = 10});
    subItemsTable->reloadData();
    ThumbnailCells::fadeEdges(*subItemsTable);
    sideBar.standOut();
    // -1 matches no cell, so the first touch on any cell counts as a new choice.
    lastCellIndex = -1;
}

// ---- the layers of the stages after makeup -------------------------------------------------------

void MakeupScene::addFinalLayer() {
    auto layer = FinalScene::create();
    // The plain pointer is taken before the move empties `layer`; after that the scene graph owns
    // the layer. The dress-up and car layers are added the same way.
    finalLayer = layer.get();
    addChild(std::move(layer), 29);
    finalLayer->initLayer({this, settingsButton, banner, dialogHelper});
    finalLayer->setVisible(false);
}

void MakeupScene::addNavigationButtons() {
    auto back = Screen::button("btns/back.png", "btns/backs.png",
                               [this](engine::ImageButton*) { stages.backButtonClicked(); },
                               {.scale = ScaleRule::Average});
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
    // Set before initScreen, which builds the backdrop inside this scene. The item list is handed
    // over before displaySubItems selects the first category, and both lists hold the same item
    // objects, so a choice made in dress-up acts on the studio's own items.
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
    carLayer->addNextButton([this](CarScene&) { stages.showFinalScreen(); });
}

// ---- the stages (StudioStages) -------------------------------------------------------------------

void MakeupScene::onEnterTransitionDidFinish() {
    // The base class goes first; the entry then starts only when the scene transition is over.
    ActivityScene::onEnterTransitionDidFinish();
    stages.enter();
}

void MakeupScene::nextButtonClicked() {
    stages.nextButtonClicked();
}
void MakeupScene::showReviewDialog() {
    stages.showReviewDialog();
}
void MakeupScene::reviewDialogStatus(engine::Node*, const engine::Value& value) {
    stages.reviewDialogStatus(value);
}
void MakeupScene::cameraButtonClicked() {
    stages.cameraButtonClicked();
}

// ---- the side table --------------------------------------------------------------------------

size_t MakeupScene::numberOfCellsInTableView(engine::TableView&) {
    // A negative count is taken as none: cast straight to size_t, -1 would become an enormous
    // number of cells.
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
    // Cells count from 0 and pictures from 1: cell 0 shows the picture numbered 1, matching the i
    // + 1 that tableCellTouched applies.
    return ThumbnailCells::cell(table, engine::format("%s%zu.png", prefix.c_str(), idx + 1), X(4));
}

void MakeupScene::tableCellTouched(engine::TableView&, engine::TableViewCell& cell) {
    const int i = int(cell.getIdx());
    // Touching the chosen cell again does nothing. showSubItems sets lastCellIndex back to -1 when
    // it loads another item's table, so the same row there is a fresh choice.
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
            // Passed false, as in the set-up under the black cover, so the items that follow
            // change silently.
            item->applySubItem(i + 1, false);
        }
    }
    // Two items reach beyond their own picture: a new face changes the whole figure, and new
    // makeup hair is passed on to the dress-up hair so that both stages show the same one.
    if (chosen->getItemCode() == ItemCode::Face) {
        setCharacterPrefs(i + 1);
    } else if (chosen->getItemCode() == ItemCode::MakeupHair) {
        wearDressupHair(i + 1);
    }
}

// ---- the tool pages (ToolPages) and the side bar (SideBar) --------------------------------------

void MakeupScene::showNextPage() {
    pages.showNextPage();
}
void MakeupScene::showPrevPage() {
    pages.showPrevPage();
}
void MakeupScene::pageSwitched() {
    pages.pageSwitched();
}
void MakeupScene::showSubItemsBar() {
    sideBar.show();
}
void MakeupScene::hideSubItemsBar() {
    sideBar.hide();
}
void MakeupScene::updateIsSideBarMovingCheck() {
    sideBar.slideEnded();
}

// ---- the bride -------------------------------------------------------------------------------

MakeupItem* MakeupScene::itemWithCode(int itemCode) const {
    return ItemDataFiles::findByItemCode(items, itemCode);
}

// Takes a fixed point of the half body's own space through world space into the scene's, so the
// face keeps its place at any scale of the body. Needs halfBody, and the result suits only a node
// whose parent is the scene.
Vec2 MakeupScene::faceOnHalfBody() const {
    return convertToNodeSpace(halfBody->convertToWorldSpace({256, 546}));
}

// For the two figure items the shown sprite wins over the item's unseen canvas. Any other code
// gives the item's own sprite, and a code that no item has gives null, so callers test the result
// or pass it to swapPicture.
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

// Turns the bride into figure n after a face is chosen. The face item has already been changed by
// tableCellTouched; this saves the number and brings the lenses, both hairs, the eyebrows and the
// bodies into line with it.
void MakeupScene::setCharacterPrefs(int n) {
    engine::SettingsStore::shared().setInt(Keys::Character, n);
    for (const auto& item : items) {
        switch (item->getItemCode()) {
        case ItemCode::FullBody:
        case ItemCode::FigureOverlay: {
            // Figure 3 takes sub-item 2 of these canvases and the other figures take 1. The reset
            // comes before the item's picture path is read, so that the shown sprite gets the path
            // as the reset left it.
            item->resetRemovableItem(n == 3 ? 2 : 1);
            engine::Sprite* shown = item->getItemCode() == ItemCode::FullBody ? fullBody : figureOverlay;
            if (shown && item->getItemSprite()) {
                shown->setPicture(item->getItemSprite()->picturePath());
            }
            break;
        }
        case ItemCode::Lenses:
            wear(item.get(), n, engine::format("MakeupScene/Lenses/Images/%i.png", n));
            break;
        case ItemCode::MakeupHair:
            // The figure's own hair is studio hair n; dress-up follows it (below).
            wear(item.get(), n, engine::format("MakeupScene/Body/Hair/%i.png", n));
            if (engine::Sprite* hair = item->getItemSprite(); hair && hair->getParent()) {
                hair->getParent()->reorderChild(hair, 6);
            }
            break;
        default:
            break;
        }
    }
    wearDressupHair(n);
    swapPicture(eyebrows, engine::format("MakeupScene/Eyebrows/%i.png", n));
    // The body follows the face: a new face on the previous figure's neck would not match its skin.
    swapPicture(halfBody, engine::format("MakeupScene/Girls/Body/half body%i.png", n));
    // Comes after the loop, which has just given this sprite the canvas item's picture; the other
    // way round, that picture would replace the one for figure n.
    swapPicture(fullBody, engine::format("MakeupScene/Girls/Body/full body%i.png", n));
}

// Puts hair n on the makeup item and the dress-up item together. At set-up n may come from
// kHairOfColour: a stored colour of 2 reads index 1 and gives hair 8.
void MakeupScene::wearHair(int n) {
    MakeupItem* hair = itemWithCode(ItemCode::MakeupHair);
    wear(hair, n, subItemPicture(hair, n));
    wearDressupHair(n);
}

void MakeupScene::wearDressupHair(int n) {
    MakeupItem* dressupHair = itemWithCode(ItemCode::DressupHair);
    // A hair that dress-up does not offer leaves its present one on: with 6 sub-items, 6 is worn
    // and 8 is ignored.
    if (dressupHair && n <= dressupHair->getSubItemsCount()) {
        wear(dressupHair, n, subItemPicture(dressupHair, n));
    }
}

// ---- touches -----------------------------------------------------------------------------------

bool MakeupScene::onTouchBegan(const engine::Touch& touch) {
    // One tool at a time: leaving here keeps touchedTool, currentItem and the swipe as the first
    // finger set them.
    if (toolHeld || eraserHeld) {
        return true; // another touch holds a tool
    }
    const Vec2 p = touch.getLocation();
    // Armed for every fresh touch, on a tool or not, so a drag that starts on a tool can still
    // turn the page. dragTool disarms it on its first call, dragEraser once the eraser is above
    // the bar.
    pages.armSwipe(p);
    engine::Sprite* currentPageNode = pages.currentPageNode();
    if (!currentPageNode) {
        return true;
    }
    // Bounding boxes are in the parent's coordinates, so the touch is brought into the page's
    // space before the test.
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
            currentEraser->stopAllActions(); // caught on its way home, it follows the finger from here
            currentPageNode->reorderChild(currentEraser, kHeldZ);
            // The lift does not add up over repeated touches: dragEraser sets the position
            // outright, and putBackEraser returns to the initial one.
            currentEraser->setPositionY(currentEraser->getPositionY() + 10);
            // Collected once for the whole drag, so each move only goes through the items of this
            // eraser's category; putBackEraser empties the list.
            for (MakeupItem* item : ItemDataFiles::itemsOfCategory(items, currentEraser->getCategoryCode())) {
                item->eraseSelected();
                eraseList.push_back(item);
            }
            break;
        }
        // Tags from 101 to 199 are item codes, carried by the items' tools; a higher tag belongs
        // to a bottle and is its item's code plus kBottleTagOffset.
        if (tag > 100) {
            toolHeld = true;
            showSubItems(tag);
            if (tag > 199) {
                break; // a bottle
            }
            // Tested only after showSubItems, which has made the touched tool's item the current
            // one; before that call currentItem could still be the previous tool's.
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

// Takes the tag of a touched tool. A tool of the current item opens or closes the bar; a tool of
// another item makes that one current and opens the bar on its sub-items, or closes the bar if it
// has none. A tag that fits no item leaves currentItem and the bar as they are.
void MakeupScene::showSubItems(int tag) {
    const bool isCurrent = currentItem && (tag == currentItem->getItemCode() ||
                                           tag == currentItem->getItemCode() + kBottleTagOffset);
    if (isCurrent) {
        const bool bottle = tag == currentItem->getItemCode() + kBottleTagOffset;
        // The applier of a painted item is for painting: only its bottle opens and closes the bar.
        if ((bottle || !currentItem->getMaskable()) && currentItem->getSubItemsCount() > 0) {
            if (sideBar.shown()) {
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
                // Must follow the change of currentItem, since the table's cell count and pictures
                // are read from it.
                subItemsTable->reloadData();
                showSubItemsBar();
            }
        }
    }
    // A bottle's tag is passed over, so an applier on its way home keeps moving when only its
    // bottle is touched.
    if (tag <= 199 && currentItem && currentItem->getApplier()) {
        currentItem->getApplier()->stopAllActions(); // a put-back move ends where it is
    }
    if (currentItem && currentItem->getShadow()) {
        currentItem->getShadow()->setVisible(false);
    }
}

// Takes off the pressed look only. touchedTool stays set, because onTouchEnded still needs it to
// decide on the pick sound.
void MakeupScene::releaseTouchedTool() {
    if (touchedTool) {
        touchedTool->setColor(kWhite);
        touchedTool->setOpacity(255);
    }
}

void MakeupScene::onTouchMoved(const engine::Touch& touch) {
    const Vec2 p = touch.getLocation();
    // The page has first claim on a move: while followSwipe takes it, the held tool stands still.
    if (!pages.followSwipe(p)) {
        if (eraserHeld && currentEraser) {
            dragEraser(p);
        } else if (toolHeld) {
            dragTool(p);
        }
    }
    // A tool that is merely pressed does not count; toolMoved turns true in dragEraser and
    // dragTool.
    if (eraserHeld || toolMoved) {
        pages.snapBackOffPage(p); // a half-made swipe snaps back once a tool leaves the bar
    }
}

// The eraser follows the finger and erases from the first move, even below the top of the bar.
// Passing Y(70) with the swipe armed disarms it, which also keeps the pick sound to one per drag.
void MakeupScene::dragEraser(Vec2 p) {
    if (pages.swipeArmed && p.y > Y(kBarTop)) {
        pages.swipeArmed = false;
        releaseTouchedTool();
        playPickSound();
    } else if (!pages.swipeArmed && touchedTool && touchedTool->getOpacity() != 255) {
        releaseTouchedTool();
    }
    toolMoved = true;
    // The position is set in the page's space, while eraseMakeup below gets the touch point as it
    // came.
    currentEraser->setPosition(currentEraser->getParent()->convertToNodeSpace(p));
    for (MakeupItem* item : eraseList) {
        item->eraseMakeup(p, currentEraser->getEraserSize());
    }
}

void MakeupScene::dragTool(Vec2 p) {
    if (p.y > Y(kBarTop) && pages.swipeArmed) {
        pages.swipeArmed = false;
        releaseTouchedTool();
        playPickSound();
    }
    if (touchedTool && touchedTool->getOpacity() != 255) {
        releaseTouchedTool();
    }
    toolMoved = true;
    if (currentItem && (currentItem->getMaskable() || currentItem->getRemovable())) {
        // setUpApplierPrefs runs once per touch, on the first drag, not on every move;
        // onTouchEnded clears the flag for the next touch.
        if (!applierReady) {
            applierReady = true;
            currentItem->setUpApplierPrefs();
        }
        // An item that is both maskable and removable is painted, not erased.
        if (currentItem->getMaskable()) {
            currentItem->applyMask(p);
        } else {
            currentItem->eraseMakeup(p, 0);
        }
    }
    // Disarmed at any height, unlike dragEraser, which waits until the tool has passed Y(70).
    pages.swipeArmed = false;
}

void MakeupScene::onTouchEnded(const engine::Touch& touch) {
    // Goes first, because the choice of the pick sound below reads pageMoving.
    pages.endSwipe(touch.getLocation());
    if (touchedTool) {
        releaseTouchedTool();
        // A plain tool that was only tapped gets its sound here; pickSounded keeps a dragged one
        // from sounding twice. No sound is played here while a page is moving, or for painted
        // items and erasers.
        if (!pages.pageMoving && !paints(currentItem) && !eraserHeld && !pickSounded) {
            playPickSound();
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
    // Has to be cleared at the end of the touch, or the guard at the top of onTouchBegan would
    // turn away every later one.
    toolHeld = false;
    toolMoved = false;
    pickSounded = false;
}

void MakeupScene::playPickSound() {
    Sfx::playsoundeffect("mfx/itempick.mp3", false);
    pickSounded = true;
}

// Ends an erasing touch: drops the collected items, then sends the eraser home. If it is caught on
// the way, onTouchBegan stops the move, and the next release measures the distance afresh from
// wherever it is.
void MakeupScene::putBackEraser() {
    eraseList.clear();
    if (!currentEraser) {
        return;
    }
    const Vec2 from = currentEraser->getPosition();
    const Vec2 to = currentEraser->getInitialPos();
    // From (300, 400) to a home at (0, 0) the distance is 500, so the move takes 500 / 1500, a
    // third of a second; an eraser already at home gets a duration of 0.
    const double d = std::hypot(double(from.x - to.x), double(from.y - to.y));
    currentEraser->runAction(engine::EaseOut::create(engine::MoveTo::create(d / kEraserSpeed, to), 1.0f));
}
