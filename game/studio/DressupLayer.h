// The dress-up stage of the makeup studio: two bars on the right over the full bride, one of five
// category buttons (dress, hair, veil, necklace, bangles: items 120, 125, 127, 124, 123) and one of
// the chosen category's sub-items. It works on the studio's own item records: a sub-item cell
// applies that sub-item to the item, and a plain item's whole category follows.
//
// The studio builds it once (create, makeupScene and items, initScreen, hidden, displaySubItems)
// and switches its tables on and off with the stage. The highlighted category and the current item
// persist across visits. Main thread only.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/items/ItemCodes.h"
#include "game/items/ItemDataFiles.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class Sprite;
class TableView;
} // namespace engine

class DressupLayer : public engine::Layer,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate {
public:
    static constexpr size_t kCategoryCount = 5;

    static std::shared_ptr<DressupLayer> create();
    bool init() override;
    std::string className() const override { return "DressupLayer"; }

    // Builds the backdrop (in makeupScene, hidden) and both bars. Needs makeupScene.
    void initScreen();
    // Selects the first category; the tables stay still until enableDressupItems.
    void displaySubItems();
    void enableDressupItems();
    void disableDressupItems();

    size_t numberOfCellsInTableView(engine::TableView& table) override;
    engine::Size cellSizeForTable(engine::TableView& table) override;
    std::shared_ptr<engine::TableViewCell> tableCellAtIndex(engine::TableView& table, size_t idx) override;
    void tableCellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    // The owning studio scene, where the backdrop goes; borrowed for the layer's lifetime.
    engine::Node* makeupScene = nullptr;
    engine::Size winSize;
    // Borrowed from the scene graph.
    engine::Sprite* background = nullptr;
    engine::Node* barHolder = nullptr;
    engine::TableView* categoryTable = nullptr;
    engine::TableView* subItemsTable = nullptr;
    // The item code behind each category button, in button order.
    std::array<int, kCategoryCount> categoryCodes = std::to_array(ItemCode::DressupCategories);
    // A copy of the studio's list; holds its items with it.
    MakeupItemList items;
    MakeupItem* currentItem = nullptr;
    int lastCellIndex = -1;
    // The category button shown selected: -1 until the first one is built.
    int highlightedIndex = -1;

private:
    // The last item of the list whose code, or code + 100, is `code`.
    MakeupItem* lastItemWithCode(int code) const;
    void selectCategory(size_t index);
};
