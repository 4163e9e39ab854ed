#include "game/items/ItemDataFiles.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/FileService.h"
#include "engine/storage/PropertyList.h"
#include "game/items/MakeupEraser.h"
#include "game/items/MakeupItem.h"

#include <cstdio>

namespace {

constexpr int kEraserTag = 10;

const engine::ValueMap& dictionaryOf(const engine::Value& element, const std::string& fileName,
                                     size_t index) {
    if (!element.isMap()) {
        engine::Log::warning(engine::format("%s: element %zu is not a dictionary; every key reads as zero",
                                            fileName.c_str(), index));
    }
    return element.asMap();
}

} // namespace

bool ItemDataFiles::readRecords(const std::string& fileName, engine::ValueArray& records,
                                std::string& error) {
    std::string bytes;
    if (!engine::FileService::shared().readAsset(fileName, bytes, error)) {
        return false;
    }
    engine::Value root = engine::parsePropertyList(bytes, fileName, error);
    if (root.isNull()) {
        return false;
    }
    if (!root.isArray()) {
        error = fileName + ": expected an array of dictionaries at the root";
        return false;
    }
    records = root.asArray();
    return true;
}

bool ItemDataFiles::readMakeupItems(const std::string& fileName, MakeupItemList& items, std::string& error) {
    engine::ValueArray records;
    if (!readRecords(fileName, records, error)) {
        return false;
    }
    for (size_t i = 0; i < records.size(); ++i) {
        items.push_back(MakeupItem::create(dictionaryOf(records[i], fileName, i)));
    }
    return true;
}

EraserEntry ItemDataFiles::eraserFromRecord(const engine::Value& record) {
    const std::string imageName = record["Image Name"].asString();
    const int category = record["Category Code"].asInt();
    const int page = record["Page Number"].asInt();
    const engine::Vec2 position = record["Position"].asPoint();
    const engine::Vec2 holdOffset = record["Hold Position Offset"].asPoint();
    const int size = record["Size"].asInt();

    EraserEntry entry;
    entry.hasBottle = record["HasBottle"].asBool();
    entry.bottleName = record["Bottle Name"].asString();
    entry.bottlePosition = record["Bottle Position"].asPoint();
    entry.eraser = MakeupEraser::createEraser(imageName);
    if (entry.eraser) {
        entry.eraser->setPosition(position);
        entry.eraser->setInitialPos(position);
        entry.eraser->setCategoryCode(category);
        entry.eraser->setPageNum(page);
        entry.eraser->setHoldPositionOffset(holdOffset);
        entry.eraser->setEraserSize(size);
    }
    return entry;
}

bool ItemDataFiles::readErasers(const std::string& fileName, std::vector<EraserEntry>& erasers,
                                std::string& error) {
    engine::ValueArray records;
    if (!readRecords(fileName, records, error)) {
        return false;
    }
    for (size_t i = 0; i < records.size(); ++i) {
        dictionaryOf(records[i], fileName, i);
        EraserEntry entry = eraserFromRecord(records[i]);
        if (entry.eraser) {
            erasers.push_back(std::move(entry));
        }
    }
    return true;
}

bool ItemDataFiles::placeEraser(const EraserEntry& entry, engine::Node& pagesHolder) {
    if (!entry.eraser) {
        return false;
    }
    const int page = entry.eraser->getPageNum();
    if (page < 1 || size_t(page) > pagesHolder.getChildrenCount()) {
        engine::Log::warning(engine::format("eraser of category %d names page %d; there are %zu pages",
                                            entry.eraser->getCategoryCode(), page, pagesHolder.getChildrenCount()));
        return false;
    }
    engine::Node* pageNode = pagesHolder.getChildren()[size_t(page - 1)].get();
    pageNode->addChild(entry.eraser, 1, kEraserTag);
    if (entry.hasBottle) {
        auto bottle = engine::Sprite::create(entry.bottleName);
        bottle->setPosition(entry.bottlePosition);
        pageNode->addChild(std::move(bottle), 0);
    }
    return true;
}

MakeupItem* ItemDataFiles::findByItemCode(const MakeupItemList& items, int itemCode) {
    for (const auto& item : items) {
        if (item->getItemCode() == itemCode) {
            return item.get();
        }
    }
    return nullptr;
}

std::vector<MakeupItem*> ItemDataFiles::itemsOfCategory(const MakeupItemList& items, int categoryCode) {
    std::vector<MakeupItem*> found;
    for (const auto& item : items) {
        if (item->getCategoryCode() == categoryCode) {
            found.push_back(item.get());
        }
    }
    return found;
}
