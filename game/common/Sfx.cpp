/*
 * Passes music and effect calls to the shared audio engine, checking the stored switches wherever
 * something starts or everything resumes. An absent switch reads as false, so sound is on by
 * default. Some calls change a switch and the playback together, others touch just one of the two,
 * and callers must pick accordingly.
 */
#include "game/common/Sfx.h"

#include "engine/audio/AudioEngine.h"
#include "engine/storage/SettingsStore.h"
#include "game/common/SettingsKeys.h"

#include <cstdarg>

namespace {
engine::AudioEngine& audio() {
    return engine::AudioEngine::shared();
}
engine::SettingsStore& settings() {
    return engine::SettingsStore::shared();
}
bool musicOff() {
    return settings().getBool(Keys::MfxOff, false);
}
bool soundsOff() {
    return settings().getBool(Keys::SfxOff, false);
}
} // namespace

void Sfx::playbgmusic(char const* path) {
    playbgmusic(path, true);
}

void Sfx::playbgmusic(char const* path, bool loop) {
    // Loaded and started before the switch is looked at, so the track is there when music comes back.
    audio().playMusic(path, loop);
    if (musicOff()) {
        settings().setBool(Keys::MfxOff, true);
        audio().pauseMusic();
    }
}

unsigned Sfx::playsoundeffect(char const* path, bool loop) {
    if (!soundsOff()) {
        return audio().playEffect(path, loop);
    }
    if (!loop) {
        return 0;
    }
    // The loop has to be started to get an id. The pause that follows covers all effects, which is
    // harmless here because sounds are switched off.
    const unsigned id = audio().playEffect(path, true);
    audio().pauseAllEffects();
    return id;
}

void Sfx::playtapsound() {
    if (!soundsOff()) {
        audio().playEffect("Sounds/tap.mp3", false);
    }
}

void Sfx::loadSounds(char const* first, ...) {
    va_list paths;
    va_start(paths, first);
    // A null `first` preloads nothing. The closing null must be passed as a char pointer, since
    // va_arg reads it as one.
    for (char const* path = first; path != nullptr; path = va_arg(paths, char const*)) {
        audio().preloadEffect(path);
    }
    va_end(paths);
}

void Sfx::setBgMusicVolume(float volume) {
    audio().setMusicVolume(volume);
}

void Sfx::setEffectsVolume(float volume) {
    audio().setEffectsVolume(volume);
}

void Sfx::stopBgMusic() {
    audio().stopMusic();
}

void Sfx::stopAllSounds() {
    audio().stopAllEffects();
}

bool Sfx::isMusicOff() {
    return musicOff();
}

bool Sfx::isSoundOff() {
    return soundsOff();
}

void Sfx::setMusicOff(bool off) {
    settings().setBool(Keys::MfxOff, off);
}

void Sfx::setSoundOff(bool off) {
    settings().setBool(Keys::SfxOff, off);
}

// Stores the switch as well as pausing, so a track started later through playbgmusic() is paused
// too.
void Sfx::pauseBgSound() {
    settings().setBool(Keys::MfxOff, true);
    audio().pauseMusic();
}

void Sfx::resumeBgSound() {
    settings().setBool(Keys::MfxOff, false);
    audio().resumeMusic();
}

void Sfx::pauseSounds() {
    settings().setBool(Keys::SfxOff, true);
    audio().pauseAllEffects();
}

void Sfx::resumeSounds() {
    settings().setBool(Keys::SfxOff, false);
    audio().resumeAllEffects();
}

// Leaves both switches alone, which lets resumeAllSounds() bring back just what the player had
// switched on.
void Sfx::pauseAllSounds() {
    audio().pauseAllEffects();
    audio().pauseMusic();
}

void Sfx::resumeAllSounds() {
    if (!soundsOff()) {
        audio().resumeAllEffects();
    }
    if (!musicOff()) {
        audio().resumeMusic();
    }
}

void Sfx::pauseEffect(unsigned int id) {
    audio().pauseEffect(id);
}

void Sfx::stopSound(unsigned int id) {
    audio().stopEffect(id);
}
