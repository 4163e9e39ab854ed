#include "game/common/BrideChoices.h"

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/common/SettingsKeys.h"

#include <string>

namespace {

int storedChoice(const char* key, int count) {
    const int value = engine::SettingsStore::shared().getInt(key, 1);
    if (value >= 1 && value <= count) {
        return value;
    }
    engine::Log::warningOnce(std::string("choice ") + key,
                             std::string("setting \"") + key + "\" holds " + std::to_string(value) +
                                 ", expected 1 to " + std::to_string(count) + "; using 1");
    return 1;
}

} // namespace

int BrideChoices::mehndiDesign() {
    return storedChoice(Keys::Mehndi, kMehndiDesigns);
}

void BrideChoices::setMehndiDesign(int design) {
    engine::SettingsStore::shared().setInt(Keys::Mehndi, design);
}

int BrideChoices::hairColor() {
    return storedChoice(Keys::SelectedColor, kHairColors);
}

void BrideChoices::setHairColor(int color) {
    engine::SettingsStore::shared().setInt(Keys::SelectedColor, color);
}
