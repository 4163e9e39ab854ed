// Particle descriptions: any bytes read as a description, the effect made from it and run for a
// second of game time in uneven steps.
#include "engine/core/Log.h"
#include "engine/particles/EmitterSettings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/storage/FileService.h"
#include "engine/storage/PropertyList.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    engine::FileService::shared().setAssetRoot("/nonexistent-velmora-assets");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const engine::Value description =
        engine::parsePropertyList(std::string(reinterpret_cast<const char*>(data), size), "fuzz.plist", error);
    if (!description.isMap()) {
        return 0;
    }
    auto effect = engine::ParticleSystem::create(engine::EmitterSettings::fromDescription(description, "Fuzz"));
    for (float dt : {0.0f, 1.0f / 60, 0.25f, 1.0f / 60, 0.5f, 1.0f / 30}) {
        effect->update(dt);
    }
    return 0;
}
