// Property lists as the item data files arrive: any bytes through the reader, and what reads as
// an array of records on into makeup items and erasers the way the studio builds them.
#include "engine/core/Log.h"
#include "engine/storage/FileService.h"
#include "engine/storage/PropertyList.h"
#include "game/items/ItemDataFiles.h"
#include "game/items/MakeupItem.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    // No pictures: records name them, and a missing one must cost nothing but a warning.
    engine::FileService::shared().setAssetRoot("/nonexistent-velmora-assets");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const engine::Value root =
        engine::parsePropertyList(std::string(reinterpret_cast<const char*>(data), size), "fuzz.plist", error);
    if (!root.isArray()) {
        return 0;
    }
    for (const engine::Value& record : root.asArray()) {
        const engine::ValueMap fields = record.isMap() ? record.asMap() : engine::ValueMap{};
        (void)MakeupItem::create(fields);
        (void)ItemDataFiles::eraserFromRecord(record);
    }
    return 0;
}
