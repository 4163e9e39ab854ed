/*
 * Keeps the flow flags and the last scene's name in the shared settings store, with no copy in
 * memory, so each call goes to the store. A flag that was never stored reads as false. Scene names
 * are written and compared through the same sceneName() and finaleName() helpers, so both sides
 * agree on the spelling.
 */
#include "game/common/SettingsKeys.h"

#include "engine/storage/SettingsStore.h"

namespace {
engine::SettingsStore& settings() {
    return engine::SettingsStore::shared();
}
} // namespace

bool Flow::wasInGamePlay() {
    return settings().getBool(Keys::WasInGamePlay, false);
}
void Flow::setWasInGamePlay(bool value) {
    settings().setBool(Keys::WasInGamePlay, value);
}
bool Flow::inAppReview() {
    return settings().getBool(Keys::InAppReview, false);
}
void Flow::setInAppReview(bool value) {
    settings().setBool(Keys::InAppReview, value);
}
bool Flow::showFinalScene() {
    return settings().getBool(Keys::ShowFinalScene, false);
}
void Flow::setShowFinalScene(bool value) {
    settings().setBool(Keys::ShowFinalScene, value);
}
bool Flow::showDressup() {
    return settings().getBool(Keys::ShowDressup, false);
}
void Flow::setShowDressup(bool value) {
    settings().setBool(Keys::ShowDressup, value);
}
bool Flow::hairColorChosen() {
    return settings().getBool(Keys::HairColorChosen, false);
}
void Flow::setHairColorChosen(bool value) {
    settings().setBool(Keys::HairColorChosen, value);
}
std::string Flow::scene() {
    return settings().getString(Keys::Scene, "");
}
void Flow::setScene(SceneId activity) {
    settings().setString(Keys::Scene, sceneName(activity));
}
void Flow::setSceneToFinale() {
    settings().setString(Keys::Scene, finaleName());
}
// The finale is stored under its own name, not a SceneId's, hence the second comparison. The store
// is read once for both.
bool Flow::sceneIsStudio() {
    const std::string last = scene();
    return last == sceneName(SceneId::Makeup) || last == finaleName();
}
