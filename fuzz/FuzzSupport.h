// What the property-list fuzzers share: a quiet log, an asset folder that holds nothing (a name in
// the input must cost no more than a warning), and the input read as a property list.
#pragma once

#include "engine/core/Log.h"
#include "engine/storage/FileService.h"
#include "engine/storage/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string>

inline void quietWorldWithoutAssets() {
    engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    engine::FileService::shared().setAssetRoot("/nonexistent-velmora-assets");
}

inline engine::Value propertyListOf(const uint8_t* data, size_t size) {
    std::string error;
    return engine::parsePropertyList(std::string(reinterpret_cast<const char*>(data), size), "fuzz.plist",
                                     error);
}
