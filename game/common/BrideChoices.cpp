/*
 * Reads the bride's stored numbers through one range check and writes the mehndi design as given.
 * A bad number is not corrected in the store: only the returned value falls back to 1, so each
 * read checks again.
 */
#include "game/common/BrideChoices.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/common/SettingsKeys.h"

#include <string>

int BrideChoices::checked(const char* key, int count, const char* what) {
    const int stored = engine::SettingsStore::shared().getInt(key, 1);
    if (stored >= 1 && stored <= count) {
        return stored;
    }
    // Key and value together identify the warning. With 7 stored and a count of 6, 1 is returned.
    engine::Log::warningOnce(
        std::string(key) + "=" + std::to_string(stored),
        engine::format("settings: \"%s\" is %i, but only %s 1 to %i exist; %s 1 is shown", key, stored, what,
                       count, what));
    return 1;
}

int BrideChoices::figure() {
    return checked(Keys::Character, kFigures, "figures");
}

int BrideChoices::mascaraColour() {
    return checked(Keys::Mascara, kMascaraColours, "mascara colours");
}

int BrideChoices::mehndiDesign() {
    return checked(Keys::Mehndi, kMehndiDesigns, "mehndi designs");
}

void BrideChoices::setMehndiDesign(int design) {
    engine::SettingsStore::shared().setInt(Keys::Mehndi, design);
}
