// The makeup studio: the bride's upper body and face fill the screen, a bottom bar of nine
// swipeable pages carries the tools (appliers, bottles, erasers), and a side bar slides in with a
// table of the current item's colours and styles. Touching a tool makes its item current; a cell
// applies that sub-item; painting tools reveal their colour on the face along the finger's path and
// erasers wipe it off. The face table changes the bride herself.
//
// The stages that follow makeup (dress-up, the car decoration, the finale) live in this one scene:
// their layers are built with the studio (the finale right after the settings menu, the navigation
// buttons and the dress-up layer after the side table, the car once the sounds are loaded), and
// `stages` switches between them (StudioStages.h). The tool pages and their swipe are `pages`
// (ToolPages.h). The entry mode comes from the flow keys: makeup, straight into dress-up, or
// straight into the finale.
//
// The scene owns its item records (`items`); every node member is borrowed from the scene graph
// for the scene's lifetime. Main thread only.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/common/ActivityScene.h"
#include "game/common/SideBar.h"
#include "game/items/ItemDataFiles.h"
#include "game/studio/StudioStages.h"
#include "game/studio/ToolPages.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Layer;
class Menu;
class Value;
class Scene;
class Sprite;
class TableView;
class Texture;
} // namespace engine

class CarScene;
class DressupLayer;
class FinalScene;
class MakeupEraser;
class MakeupItem;
class MakeupNode;

class MakeupScene : public ActivityScene,
                    public engine::TableViewDataSource,
                    public engine::TableViewDelegate {
public:
    static constexpr int kPageCount = ToolPages::kPageCount;
    static constexpr int kEraserTag = 10;
    static constexpr int kBottleTagOffset = 100;

    static std::shared_ptr<engine::Scene> scene();
    ~MakeupScene() override;
    // The pictures `node` shows once it is shown: its own, a button's in both states, and those
    // of its shown children, however deep.
    static void collectShownPictures(const engine::Node& node,
                                     std::vector<std::shared_ptr<engine::Texture>>& pictures);

    bool init() override;
    void onEnterTransitionDidFinish() override;
    std::string className() const override { return sceneName(SceneId::Makeup); }

    // Reads "MakeupData.plist" (at least one item) and "MakeupEraserData.plist"; false, after the
    // one message of a data file that cannot serve, when either cannot (the studio is not built).
    bool readDataFiles();
    // Building, in the order the set-up runs them.
    void initScreen();
    void addBars();
    void initMakeupItems();
    void addDefaultItems();
    void adddMakeupErasers();
    void addSubItemsTableView();

    // The layers of the stages after makeup, built with the studio.
    void addFinalLayer();
    void addNavigationButtons();
    void addDressupLayer();
    void addCarLayer();
    // The stage changes live in `stages`; the studio keeps only these, for the tool pages,
    // the host's replies and the settings menu. Next in makeup (and page 9) goes to dress-up; next
    // in dress-up goes on to the car.
    void nextButtonClicked();
    // Asks the host for the in-app review; its answer comes to reviewDialogStatus.
    void showReviewDialog();
    void reviewDialogStatus(engine::Node* node, const engine::Value& value);
    // The settings menu's camera: the finale's photo on the final screen, else a photo of the
    // stage without the tool bars.
    void cameraButtonClicked();

    // The side table.
    size_t numberOfCellsInTableView(engine::TableView& table) override;
    engine::Size cellSizeForTable(engine::TableView& table) override;
    engine::Size tableCellSizeForIndex(engine::TableView& table, size_t idx) override;
    std::shared_ptr<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, size_t idx) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    // The tool pages (ToolPages) and the side bar (SideBar).
    void showNextPage();
    void showPrevPage();
    void pageSwitched();
    void showSubItemsBar();
    void hideSubItemsBar();
    void updateIsSideBarMovingCheck();
    // Changes the bride to figure n (the face table's sub-item n).
    void setCharacterPrefs(int n);
    // The studio hair is sub-item n and so is the dress-up hair: dress-up hair n is the same hair
    // on the full figure (when the data has it).
    void wearHair(int n);
    void wearDressupHair(int n);

    // The touch handlers (a cancelled touch ends like a lifted one).
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void showSubItems(int tag);
    void putBackEraser();

    // The first item of the list with the code, or null.
    MakeupItem* itemWithCode(int itemCode) const;
    // The picture of the first item with the code, as the scene shows it: items 102 and 103 show
    // through fullBody and figureOverlay; null when there is no such item.
    engine::Node* pictureOf(int itemCode) const;
    // Where the face stands on the half body, in the scene.
    engine::Vec2 faceOnHalfBody() const;

    engine::Sprite* background = nullptr;
    engine::Sprite* halfBody = nullptr;
    engine::Sprite* fullBody = nullptr;
    engine::Sprite* figureOverlay = nullptr;
    engine::Size winSize;
    MakeupItemList items;
    engine::ValueArray eraserRecords; // read with the items, placed by adddMakeupErasers
    engine::Sprite* sidebar = nullptr;
    ToolPages pages;
    bool eraserHeld = false;
    MakeupEraser* currentEraser = nullptr;
    MakeupItem* currentItem = nullptr;
    bool toolHeld = false;
    bool toolMoved = false;
    bool pickSounded = false; // the pick sound has played for the touch under way
    std::vector<MakeupItem*> eraseList;
    engine::TableView* subItemsTable = nullptr;
    bool applierReady = false;
    engine::Node* touchedTool = nullptr;
    engine::Menu* navigationMenu = nullptr;
    DressupLayer* dressupLayer = nullptr;
    int lastCellIndex = -1;
    bool enteredBefore = false;
    CarScene* carLayer = nullptr;
    engine::Sprite* eyebrows = nullptr;
    engine::Sprite* bottomBar = nullptr;
    engine::Node* sideHolder = nullptr;
    SideBar sideBar; // slides sideHolder
    bool inDressup = false;
    FinalScene* finalLayer = nullptr;
    engine::Sprite* banner = nullptr;
    // The removable canvases of the full figure and its overlay (items 102, 103): kept off screen,
    // since the figure is shown through fullBody and figureOverlay.
    engine::Node* figureCanvases = nullptr;
    StudioStages stages{*this};

private:
    void dragEraser(engine::Vec2 world);
    void dragTool(engine::Vec2 world);
    void releaseTouchedTool();
    // "mfx/itempick.mp3", once a touch: on leaving the bar or, for a tool that did not, on release.
    void playPickSound();
    void placeFigureCanvases();
};
