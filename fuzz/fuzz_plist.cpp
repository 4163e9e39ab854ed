// Property lists as the item data files arrive: any bytes through the reader, and what reads as
// an array of records on into makeup items and erasers the way the studio builds them, and into
// spa items the way the spa sets their fields (their canvases need a window, so not those).
#include "FuzzSupport.h"
#include "game/items/ItemDataFiles.h"
#include "game/items/MakeupItem.h"
#include "game/items/SpaItem.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quietWorldWithoutAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::Value root = propertyListOf(data, size);
    if (!root.isArray()) {
        return 0;
    }
    for (const engine::Value& record : root.asArray()) {
        const engine::ValueMap fields = record.isMap() ? record.asMap() : engine::ValueMap{};
        (void)MakeupItem::create(fields);
        (void)ItemDataFiles::eraserFromRecord(record);
        auto spa = SpaItem::create();
        spa->setPosition(record["Position"].asPoint());
        spa->setName(record["Name"].asString());
        spa->setItemCode(record["Item Code"].asInt());
        spa->setImgName(record["Image"].asString());
        spa->setPageNum(record["Page Number"].asInt());
        spa->setMaskable(record["Maskable"].asBool());
        spa->setRemovable(record["Removable"].asBool());
        spa->setMaskSize(record["Mask Size"].asInt());
        spa->setMaskPositionOffset(record["Mask Image Position Offset"].asPoint());
    }
    return 0;
}
