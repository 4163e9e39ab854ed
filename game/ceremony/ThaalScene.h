// Choosing the thaal, the decorated plate of the ceremony: five thumbnails on a bar at the
// bottom, the chosen thaal large in the middle with turning rays and a sparkle behind it, and a
// next button once one is chosen, which goes on to the mehndi through the loading scene. The
// choice is not stored.
#pragma once

#include "engine/core/Layer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/common/SceneId.h"

#include <memory>
#include <string>

namespace engine {
class ImageButton;
class Scene;
class Sprite;
class TableView;
} // namespace engine

class ThaalScene : public engine::Layer,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate {
public:
    static constexpr int kThaalCount = 5;

    static std::shared_ptr<engine::Scene> scene();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    std::string className() const override { return sceneName(SceneId::Thaal); }

    void initScreen();
    // Shows thaal `thaal` (1 to 5) with the rays, a new sparkle and the next button.
    void applyThaal(int thaal);
    void nextButtonClicked();

    size_t numberOfCellsInTableView(engine::TableView& table) override;
    engine::Size cellSizeForTable(engine::TableView& table) override;
    std::shared_ptr<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, size_t idx) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    // Borrowed from the scene graph for the scene's lifetime.
    engine::Sprite* bar = nullptr;
    engine::Sprite* thaal = nullptr;
    engine::Sprite* rays = nullptr;
    engine::ImageButton* nextButton = nullptr;
    engine::TableView* thaalTable = nullptr;
};
