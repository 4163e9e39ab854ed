// Particle descriptions: any bytes read as a description, the effect made from it and run for a
// second of game time in uneven steps.
#include "FuzzSupport.h"
#include "engine/particles/EmitterSettings.h"
#include "engine/particles/ParticleSystem.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quietWorldWithoutAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::Value description = propertyListOf(data, size);
    if (!description.isMap()) {
        return 0;
    }
    auto effect =
        engine::ParticleSystem::create(engine::EmitterSettings::fromDescription(description, "Fuzz"));
    for (float dt : {0.0f, 1.0f / 60, 0.25f, 1.0f / 60, 0.5f, 1.0f / 30}) {
        effect->update(dt);
    }
    return 0;
}
