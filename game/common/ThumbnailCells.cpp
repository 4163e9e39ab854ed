#include "game/common/ThumbnailCells.h"

#include "engine/actions/Action.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/common/MultiRes.h"
#include "game/common/Screen.h"

namespace {
// The picture of a cell, so a pop finds it again.
constexpr int kPictureTag = 1;
} // namespace

engine::TableView* ThumbnailCells::addTable(engine::Node* parent, engine::TableViewDataSource* dataSource,
                                            engine::TableViewDelegate* delegate, engine::Size viewSize,
                                            engine::Vec2 origin, int z, bool vertical) {
    auto table = engine::TableView::create(dataSource, viewSize);
    table->setDirection(vertical ? engine::TableView::Direction::Vertical
                                 : engine::TableView::Direction::Horizontal);
    table->setDelegate(delegate);
    table->setPosition(origin);
    engine::TableView* placed = table.get();
    parent->addChild(std::move(table), z);
    placed->reloadData();
    return placed;
}

std::shared_ptr<engine::TableViewCell> ThumbnailCells::cell(engine::TableView& table,
                                                            const std::string& picture, float shiftX) {
    std::shared_ptr<engine::TableViewCell> cell = table.dequeueCell();
    if (cell) {
        cell->removeAllChildren();
    } else {
        cell = engine::TableViewCell::create();
    }
    auto sprite = engine::Sprite::create(picture);
    Screen::applyScale(sprite.get(), ScaleRule::Average);
    const engine::Rect box = sprite->getBoundingBox();
    sprite->setPosition(box.size.width / 2 + shiftX, box.size.height / 2);
    cell->addChild(std::move(sprite), 0, kPictureTag);
    return cell;
}

engine::Node* ThumbnailCells::picture(engine::TableViewCell& cell) {
    return cell.getChildByTag(kPictureTag);
}

void ThumbnailCells::pop(engine::TableViewCell& cell) {
    engine::Node* picture = ThumbnailCells::picture(cell);
    if (!picture) {
        return;
    }
    picture->runAction(engine::Sequence::create(engine::ScaleTo::create(0.05, MultiRes::getMultiResAvg(0.8f)),
                                                engine::DelayTime::create(0.05),
                                                engine::ScaleTo::create(0.05, MultiRes::getMultiResAvg(1))));
}
