// The facial: the player paints a clay mask on the bride's face with a brush, opens a side bar of
// fruit slices and puts slices on her eyes, and washes the mask off with a shower head. Tools and
// face items come from two data files ("SpaBarItems.plist", "SpaData.plist"); the face items are
// SpaItems the scene paints and washes. Once each of mask brush, fruit bowl and shower head has
// been used, the next button shows and leads to the hair colour through the loading scene.
//
// The mask is found as the SpaItem on the face with tag 1: the fruit slot beside it takes the
// number of the fruit shown as its tag, so with fruit 1 it also answers to tag 1.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/common/ActivityScene.h"
#include "game/common/BrideFigure.h"
#include "game/common/SideBar.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class ImageButton;
class Layer;
class Node;
class ParticleSystem;
class Scene;
class Sprite;
class TableView;
struct Touch;
} // namespace engine
class SpaItem;

class SpaScene : public ActivityScene, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    // Tool tags with a role; every other tag is a plain tool.
    static constexpr int kMaskApplierTag = 1;
    static constexpr int kShowerTag = 2;
    static constexpr int kShowerLookTag = 4;
    static constexpr int kFruitBowlTag = 6;
    static constexpr int kVibratingTag = 11;
    static constexpr int kFirstPointerTag = 101;
    static constexpr int kLastTouchableTag = 199;
    static constexpr int kShadowTagOffset = 200;
    static constexpr int kWashedItemCode = 102;
    static constexpr int kMaskTag = 1;
    static constexpr int kFruitCount = 6;

    static std::shared_ptr<engine::Scene> scene();

    bool init() override;
    // Reads "SpaBarItems.plist" (at least one tool) and "SpaData.plist"; false, after the one
    // message of a data file that cannot serve, when either cannot (the spa is not built).
    bool readDataFiles();
    // Why the bar's tools would leave the spa unplayable (a tag outside 1..kLastTouchableTag, one
    // tag twice, a pointer at no tool, no shower), or empty when they can be played.
    static std::string unusableTools(const engine::ValueArray& tools);
    void onEnterTransitionDidFinish() override;
    std::string className() const override { return sceneName(SceneId::Spa); }

    void initCharacter();
    void initScreen();
    void addBars();
    void addBarItems();
    void addCharacterItems();
    void addSubItemsTableView();
    void loadAllSounds();

    void showSubItemsBar();
    void hideSubItemsBar();
    void updateIsSideBarMovingCheck();
    void setupApplierPrefs(engine::Sprite* tool);
    void addParticlesAndSound();
    void putBackBarItem();
    void enableShadow();
    void addFruit(int fruit);
    void showNextButton();
    void nextButtonClicked();

    size_t numberOfCellsInTableView(engine::TableView& table) override;
    engine::Size cellSizeForTable(engine::TableView& table) override;
    std::shared_ptr<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, size_t idx) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    // A cancelled touch puts the tool back like a lifted one, but never completes the marks.
    void onTouchCancelled(const engine::Touch& touch) override;

    BrideFigure figure;
    engine::Sprite* fruitSlot = nullptr;
    int currentFruit = 1;
    std::vector<std::shared_ptr<SpaItem>> spaItems;
    // The records of the two data files, read before anything is built.
    engine::ValueArray barTools;
    engine::ValueArray faceRecords;
    std::vector<SpaItem*> washList;
    SpaItem* maskItem = nullptr;
    engine::Sprite* barHolder = nullptr;
    engine::Node* homeMarkers = nullptr;
    engine::Node* sidebarHolder = nullptr;
    engine::Sprite* sidebar = nullptr;
    SideBar sideBar; // slides sidebarHolder
    engine::TableView* fruitTable = nullptr;
    engine::Sprite* heldTool = nullptr;
    engine::Vec2 homePosition;
    int hiddenShadowTag = 0;
    bool toolHeld = false;
    bool toolLifted = false;
    bool maskMode = false, showerMode = false;
    bool maskPicked = false, fruitBowlPicked = false, showerPicked = false;
    bool nextShown = false;
    unsigned loopingSoundId = 0;
    engine::ParticleSystem* showerParticles = nullptr;
    engine::Vec2 showerParticleOffset{-40, 70};
    bool enteredOnce = false;
    engine::ImageButton* nextButton = nullptr;

private:
    void onTouchFinished(bool cancelled);
};
