// The mehndi: the bride's two hands, a table of six henna designs, and whichever design is chosen
// painted on both hands at once. A four-second drying timer runs after every choice; once it has
// run out a next button leads on to the wash. The design is handed on through "Mehndi".
#pragma once

#include "engine/actions/Animate.h"
#include "engine/core/Layer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/common/SceneId.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class ImageButton;
class Scene;
class Sprite;
class TableView;
} // namespace engine

class MehndiScene : public engine::Layer,
                    public engine::TableViewDataSource,
                    public engine::TableViewDelegate {
public:
    static std::shared_ptr<engine::Scene> scene();

    bool init() override;
    std::string className() const override { return sceneName(SceneId::Mehndi); }

    void initScreen();
    void addHands();
    void addDryingText();
    // Paints design `design` (1 to 6) on both hands and starts the drying timer again.
    void applyMehndi(int design);
    void doneDrying();
    void nextButtonClicked();

    size_t numberOfCellsInTableView(engine::TableView& table) override;
    engine::Size cellSizeForTable(engine::TableView& table) override;
    std::shared_ptr<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, size_t idx) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    // Left hand first. The scene holds them; the rest is borrowed from the scene graph.
    std::array<std::shared_ptr<engine::Sprite>, 2> hands;
    engine::Sprite* bar = nullptr;
    engine::Sprite* dryingText = nullptr;
    engine::Sprite* dryingTimer = nullptr;
    engine::Animation timerAnimation;
    engine::ImageButton* nextButton = nullptr;
    engine::TableView* designTable = nullptr;
};
