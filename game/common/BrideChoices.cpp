#include "game/common/BrideChoices.h"

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/common/SettingsKeys.h"

#include <string>

int BrideChoices::mehndiDesign() {
    const int design = engine::SettingsStore::shared().getInt(Keys::Mehndi, 1);
    if (design >= 1 && design <= kMehndiDesigns) {
        return design;
    }
    engine::Log::warningOnce(std::string("setting ") + Keys::Mehndi,
                             std::string("setting \"") + Keys::Mehndi + "\" holds " + std::to_string(design) +
                                 ", expected 1 to " + std::to_string(kMehndiDesigns) + "; using 1");
    return 1;
}

void BrideChoices::setMehndiDesign(int design) {
    engine::SettingsStore::shared().setInt(Keys::Mehndi, design);
}
