/*
 * Turns the studio's property lists into makeup items and erasers. readRecords loads a file,
 * refuses it when it has the wrong shape or is too large, and bounds its numbers and points; the
 * conversion functions then build objects from those records without checking ranges again.
 * readRequired wraps the same reading for scenes that cannot do without the file and tells the
 * player why. The remaining functions work on the finished lists: they check tool pictures, put
 * erasers on their pages and look items up by code.
 */
#include "game/items/ItemDataFiles.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileService.h"
#include "engine/storage/PropertyList.h"
#include "game/items/MakeupEraser.h"
#include "game/items/MakeupItem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kEraserTag = 10;

// Only warns about a wrong element; the caller carries on with it, so one bad record does not stop
// the rest of the file.
const engine::ValueMap& dictionaryOf(const engine::Value& element, const std::string& fileName,
                                     size_t index) {
    if (!element.isMap()) {
        engine::Log::warning(engine::format("%s: element %zu is not a dictionary; every key reads as zero",
                                            fileName.c_str(), index));
    }
    return element.asMap();
}

// Declared ahead because boundValue and boundNumbers call each other to walk nested arrays and
// dictionaries.
bool boundNumbers(engine::Value& value, const std::string& key, std::string& first);

// Brings every number and point of `value` (a record, or anything inside one) within its bound;
// true when one had to be changed, with the first such key in `first`.
bool boundValue(engine::Value& value, const std::string& key, std::string& first) {
    const bool changed = boundNumbers(value, key, first);
    // The innermost call returns first and so names the key. For a record whose "Mask Size" is
    // 200000, the call for that number sets first, and the outer call for the whole record finds
    // it filled and leaves it.
    if (changed && first.empty()) {
        first = key;
    }
    return changed;
}

// The bound depends on the key: a "Subitems Count" of 500 becomes 100, while a "Size" of 500
// stays. Elements of an array are judged by the key of the array that holds them.
bool boundNumbers(engine::Value& value, const std::string& key, std::string& first) {
    const double limit =
        key == "Subitems Count" ? ItemDataFiles::kSubItemsLimit : ItemDataFiles::kNumberLimit;
    if (value.type() == engine::Value::Type::Int) {
        const int64_t n = value.asInt64();
        // Clamped as a 64-bit number, before any reader narrows it with asInt: 5000000000 becomes
        // 100000 here instead of being cut to an unrelated int later.
        const int64_t bounded = std::clamp<int64_t>(n, -int64_t(limit), int64_t(limit));
        if (bounded == n) {
            return false;
        }
        value = engine::Value(bounded);
        return true;
    }
    if (value.type() == engine::Value::Type::Float) {
        const double n = value.asDouble();
        // NaN needs its own case because clamp would hand it back unchanged. It becomes 0, and as
        // NaN equals nothing, the comparison below reports the change.
        const double bounded = std::isnan(n) ? 0.0 : std::clamp(n, -limit, limit);
        if (bounded == n) {
            return false;
        }
        value = engine::Value(bounded);
        return true;
    }
    // Only text that starts with a brace is taken for a point; other strings fall through to the
    // end and stay as they are.
    if (value.type() == engine::Value::Type::String && !value.asString().empty() &&
        value.asString()[0] == '{') {
        // A point no screen can show ("{1e30,1e30}") puts the face or a tool out of reach.
        const engine::Vec2 p = value.asPoint();
        // One bad coordinate discards the whole point: "{5000,10}" becomes "{0,0}", not
        // "{4000,10}".
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= ItemDataFiles::kPointLimit &&
            std::abs(p.y) <= ItemDataFiles::kPointLimit) {
            return false;
        }
        value = engine::Value("{0,0}");
        return true;
    }
    bool changed = false;
    if (value.isArray()) {
        for (engine::Value& element : value.asArray()) {
            // The call stands before the "||" on purpose. The other way round, the first change
            // would short-circuit the rest and leave later elements unbounded.
            changed = boundValue(element, key, first) || changed;
        }
    } else if (value.isMap()) {
        for (auto& [name, element] : value.asMap()) {
            changed = boundValue(element, name, first) || changed;
        }
    }
    return changed;
}

// Containers count as well as their contents: a dictionary of three numbers is 4 values, and an
// array of two such dictionaries is 9.
size_t valuesIn(const engine::Value& value) {
    size_t count = 1;
    if (value.isArray()) {
        for (const engine::Value& element : value.asArray()) {
            count += valuesIn(element);
        }
    } else if (value.isMap()) {
        for (const auto& [name, element] : value.asMap()) {
            count += valuesIn(element);
        }
    }
    return count;
}

} // namespace

// The caller's records are replaced only after every check has passed; on failure they are left as
// they were.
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
    // The record count is compared first because it is at hand, while the value count below has to
    // walk the whole tree.
    if (root.asArray().size() > kRecordsLimit) {
        error = engine::format("%s: holds %zu records, more than %zu", fileName.c_str(),
                               root.asArray().size(), kRecordsLimit);
        return false;
    }
    if (const size_t values = valuesIn(root); values > kValuesLimit) {
        error = engine::format("%s: holds %zu values, more than %zu", fileName.c_str(), values, kValuesLimit);
        return false;
    }
    // This empties the array inside root, so anything that needs the whole tree, such as valuesIn,
    // has to come before it.
    records = std::move(root.asArray());
    bool changed = false;
    std::string first;
    for (engine::Value& record : records) {
        changed = boundValue(record, "", first) || changed;
    }
    if (changed) {
        engine::Log::warning(engine::format(
            "%s: numbers beyond %d (or sub-item counts beyond %d) read as that bound, points beyond %d as "
            "{0,0} (first \"%s\")",
            fileName.c_str(), kNumberLimit, kSubItemsLimit, int(kPointLimit), first.c_str()));
    }
    return true;
}

bool ItemDataFiles::readRequired(const std::string& fileName, engine::ValueArray& records,
                                 size_t minimumRecords, const std::string& scene) {
    std::string error;
    // A file that reads well but is too short gets its error text here, so it takes the same way
    // out as an unreadable one.
    if (readRecords(fileName, records, error) && records.size() < minimumRecords) {
        error = engine::format("%s: holds %zu records; at least %zu are needed", fileName.c_str(),
                               records.size(), minimumRecords);
    }
    // The verdict rests on the error text and not on the result of readRecords, so each failing
    // path there has to leave a text behind.
    if (!error.empty()) {
        refuse(error, scene);
        return false;
    }
    return true;
}

void ItemDataFiles::refuse(const std::string& error, const std::string& scene) {
    // The error comes without a full stop, which is added here: "x.plist: holds 2 records; at
    // least 3 are needed. The studio cannot open without it."
    const std::string text = error + ". " + scene + " cannot open without it.";
    engine::Log::error(text);
    engine::MessageBox::show(text, "");
}

std::string ItemDataFiles::unusablePictures(const MakeupItemList& items) {
    for (const auto& item : items) {
        if (!item->getMaskable()) {
            continue;
        }
        const std::string surface = item->getSubItemsNamePrefix() + "1.png";
        // The tool is looked at before the surface, and the first one that is too small ends the
        // search. A picture of 16 x 16 passes; 15 x 200 does not, since either side is enough to
        // fail it.
        for (const std::string& path : {item->getApplierName(), surface}) {
            const auto texture = engine::TextureCache::shared().get(path);
            if (texture && (texture->width() < kSmallestToolSide || texture->height() < kSmallestToolSide)) {
                return engine::format("%s: the %s of item %d is %d x %d pixels, less than %d on a side",
                                      path.c_str(), path == surface ? "paint surface" : "tool",
                                      item->getItemCode(), texture->width(), texture->height(),
                                      kSmallestToolSide);
            }
        }
    }
    return "";
}

bool ItemDataFiles::readMakeupItems(const std::string& fileName, MakeupItemList& items, std::string& error) {
    engine::ValueArray records;
    if (!readRecords(fileName, records, error)) {
        return false;
    }
    // Reached only after a successful read, so a refused file adds nothing to the list.
    makeupItemsFrom(records, fileName, items);
    return true;
}

void ItemDataFiles::makeupItemsFrom(const engine::ValueArray& records, const std::string& fileName,
                                    MakeupItemList& items) {
    for (size_t i = 0; i < records.size(); ++i) {
        items.push_back(MakeupItem::create(dictionaryOf(records[i], fileName, i)));
    }
}

// The bottle fields are filled even when the eraser's picture fails to load, so callers must test
// entry.eraser before using the entry.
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
        // The same point is stored twice: dragging moves the sprite's position, while the initial
        // one remembers where it rests.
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
    erasersFrom(records, fileName, erasers);
    return true;
}

void ItemDataFiles::erasersFrom(const engine::ValueArray& records, const std::string& fileName,
                                std::vector<EraserEntry>& erasers) {
    for (size_t i = 0; i < records.size(); ++i) {
        // Called only for its warning; the result is dropped because eraserFromRecord reads the
        // element itself.
        dictionaryOf(records[i], fileName, i);
        EraserEntry entry = eraserFromRecord(records[i]);
        // Without an eraser the whole entry is dropped, its bottle included.
        if (entry.eraser) {
            erasers.push_back(std::move(entry));
        }
    }
}

bool ItemDataFiles::placeEraser(const EraserEntry& entry, engine::Node& pagesHolder) {
    if (!entry.eraser) {
        return false;
    }
    const int page = entry.eraser->getPageNum();
    // Pages count from 1, so the 0 of a missing key is refused. Testing for less than 1 first also
    // keeps a negative page from turning into a huge size_t.
    if (page < 1 || size_t(page) > pagesHolder.getChildrenCount()) {
        engine::Log::warning(engine::format("eraser of category %d names page %d; there are %zu pages",
                                            entry.eraser->getCategoryCode(), page,
                                            pagesHolder.getChildrenCount()));
        return false;
    }
    // Page 3 is child 2, so pagesHolder must hold its pages in page order with no other child
    // before them.
    engine::Node* pageNode = pagesHolder.getChildren()[size_t(page - 1)].get();
    pageNode->addChild(entry.eraser, 1, kEraserTag);
    if (entry.hasBottle) {
        auto bottle = engine::Sprite::create(entry.bottleName);
        bottle->setPosition(entry.bottlePosition);
        pageNode->addChild(std::move(bottle), 0);
    }
    return true;
}

// The result is borrowed from the list and stays valid only while something still owns the item.
MakeupItem* ItemDataFiles::findByItemCode(const MakeupItemList& items, int itemCode) {
    for (const auto& item : items) {
        if (item->getItemCode() == itemCode) {
            return item.get();
        }
    }
    return nullptr;
}

// The pointers are borrowed as in findByItemCode; an unknown category gives an empty vector.
std::vector<MakeupItem*> ItemDataFiles::itemsOfCategory(const MakeupItemList& items, int categoryCode) {
    std::vector<MakeupItem*> found;
    for (const auto& item : items) {
        if (item->getCategoryCode() == categoryCode) {
            found.push_back(item.get());
        }
    }
    return found;
}
