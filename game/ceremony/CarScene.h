// Dressing the wedding car: three category buttons (colours, decorations, balloons) switch a
// table of thumbnails along the bottom bar, and a touched thumbnail puts its picture on the car's
// layer of that category. Once anything is on the car a next button shows; pressing it starts the
// car (engine, blinking lights, horn) and six seconds later runs the next action, once.
//
// Runs as a scene of its own (route 8; next leads back through the loading scene with route 1)
// and as the makeup studio's hidden car stage, which hands it its own next action with
// addNextButton. Which car layer the table dresses is this layer's own state, so a studio's car
// and a car scene never share it.
#pragma once

#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/common/ActivityScene.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class ImageButton;
class Menu;
class Scene;
class Sprite;
class TableView;
} // namespace engine

class CarScene : public ActivityScene, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    // The car layers a category dresses.
    enum CarLayer { ColourLayer = 0, BalloonLayer = 1, DecorationLayer = 2 };
    static constexpr int kColours = 1;
    static constexpr int kDecorations = 2;
    static constexpr int kBalloons = 3;
    // From the next button's press to the next action.
    static constexpr double kDriveTime = 6;
    // Design points between the bar's rim and the tyres: the car stands on the drive behind the
    // bar, not on the rim.
    static constexpr float kTyreClearance = 32;

    using NextAction = std::function<void(CarScene&)>;

    static std::shared_ptr<engine::Scene> scene();
    // The layer alone, set up, for a screen that embeds it (the makeup studio).
    static std::shared_ptr<CarScene> create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    std::string className() const override { return sceneName(SceneId::Car); }

    void initScreen();
    void addMenuItems();
    // Switches the table to the category of the pressed button's tag.
    void showItem(engine::ImageButton* button);
    // Puts item `item` (1-based) of the current category on its car layer.
    void applyItem(int item);
    void nextButtonClicked();
    void blinkLights();
    void moveToNextScene();
    // Makes `action` the next action and stops this layer's dialog layer listening to the back key:
    // the screen that embeds the car decides where it goes and owns the back key.
    void addNextButton(NextAction action);
    void bgClicked() {}

    // The sprite of car layer `layer`.
    engine::Sprite* layerOf(CarLayer layer) const;

    size_t numberOfCellsInTableView(engine::TableView& table) override;
    engine::Size cellSizeForTable(engine::TableView& table) override;
    std::shared_ptr<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, size_t idx) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    // Borrowed from the scene graph for the layer's lifetime.
    engine::Sprite* car = nullptr;
    engine::Sprite* carLights = nullptr;
    engine::Sprite* colourLayer = nullptr;
    engine::Sprite* balloonLayer = nullptr;
    engine::Sprite* decorationLayer = nullptr;
    engine::Sprite* bar = nullptr;
    engine::Sprite* barTop = nullptr;
    engine::Menu* categoryMenu = nullptr;
    engine::TableView* itemTable = nullptr;
    engine::ImageButton* nextButton = nullptr;
    engine::Sprite* banner = nullptr;

    std::string categoryPrefix;
    int itemCount = 0;
    int currentCategory = kColours;
    CarLayer selectedItem = ColourLayer;
    bool driving = false;
    NextAction nextAction;

private:
    // Set by addNextButton: the entry's ad messages are then the embedding screen's to send.
    bool embedded_ = false;
};
