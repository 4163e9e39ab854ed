// Hair colour: the player picks one of four colours from the side table, mixes it in a bowl (pours
// the developer, squeezes the colour tube, stirs with the brush) and paints it onto the bride's
// hair with the same brush: the dye paste of that colour, the one the shower starts from and washes
// out. The colour is handed to the shower (and whoever else asks) through "Selected Color".
#pragma once

#include "engine/core/Geometry.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/common/ActivityScene.h"
#include "game/common/BrideFigure.h"

#include <memory>
#include <string>

namespace engine {
class ImageButton;
class Node;
class ProgressBar;
class Scene;
class Sprite;
class TableView;
struct Touch;
} // namespace engine

class HairColorScene : public ActivityScene,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
public:
    static constexpr int kColorCount = BrideFigure::kHairColorCount;
    // The sparkle of a finished mix, in the bowl.
    static constexpr int kSparkleTag = 1;

    static std::shared_ptr<engine::Scene> scene();

    bool init() override;
    std::string className() const override { return sceneName(SceneId::HairColor); }

    void initCharacter();
    void initScreen();
    void addHairColors();
    // "Pick a hair color" on the bottom bar, shown while the colour table takes a choice.
    void addColorHint();
    void colorChosen(int color);
    void showMixingDialog();
    void showColorTube();
    void pourColorDeveloper();
    void pourHairColor();
    void showApplier();
    void doneMixing();
    void placeBowlOnBottomBar();
    void resetApplier();
    void doneApplying();
    void showNextButton();
    void nextButtonClicked();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;
    // Ended and cancelled alike, except that a cancel leaves the painting brush's scale.
    void onTouchFinished(bool cancelled);

    size_t numberOfCellsInTableView(engine::TableView& table) override;
    engine::Size cellSizeForTable(engine::TableView& table) override;
    std::shared_ptr<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, size_t idx) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    // A point of the bottom bar or the bowl, in the scene, at the moment of asking.
    engine::Vec2 barPoint(float x, float y) const;
    engine::Vec2 bowlPoint(float x, float y) const;

    BrideFigure figure;
    int characterIndex = 1;
    // Borrowed from the scene graph for the scene's lifetime.
    engine::Sprite* hair = nullptr;
    engine::Sprite* colorOverlay = nullptr;
    engine::Sprite* bottomBar = nullptr;
    engine::Node* sidebarHolder = nullptr;
    engine::Sprite* sidebar = nullptr;
    engine::TableView* colorTable = nullptr;
    engine::Sprite* colorHint = nullptr;
    engine::Sprite* mixBackground = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::ProgressBar* progressBar = nullptr; // its child
    engine::Sprite* bowl = nullptr;
    engine::Sprite* developerBottle = nullptr;
    engine::Sprite* colorTube = nullptr;
    engine::Sprite* colorBlob = nullptr; // the squeezed paste, until it is mixed in
    engine::Sprite* mixedColor = nullptr;
    engine::Sprite* applier = nullptr;
    engine::ImageButton* nextButton = nullptr; // made by showNextButton

    int selectedColor = 1;
    bool toolHeld = false;
    bool developerHeld = false;
    bool tubeHeld = false;
    bool applierHeld = false;
    bool applierLoaded = false;
    float strokeStep = 0;
    unsigned mixingSoundId = 0; // 0: not playing
    unsigned applyingSoundId = 0;
};
