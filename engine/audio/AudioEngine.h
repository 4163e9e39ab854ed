// The audio the game hears: one background music track and any number of sound effects, each
// effect reached by the id it was started with. Backends play through the sound device
// (SdlAudioEngine), record what was asked of them (RecordingAudioEngine), or stay silent.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The process-wide engine; a silent one until setShared installs another.
    static AudioEngine& shared();
    // Replaces the process-wide engine (null brings back the silent one). References obtained
    // from shared() before the call no longer refer to the current engine.
    static void setShared(std::unique_ptr<AudioEngine> engine);

    // Paths are asset paths, relative to the asset root. Playing music replaces the current track.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // 0..1; values outside are clamped.
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;

    // Loads an effect ahead of its first play so that play does not wait on the disk.
    virtual void preloadEffect(const std::string& path) = 0;
    // The new effect's id, never reused while the engine lives; 0 when nothing started.
    virtual unsigned playEffect(const std::string& path, bool loop) = 0;
    // Ids of effects that have finished or were stopped are ignored.
    virtual void pauseEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // 0..1; values outside are clamped.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;

protected:
    // Into 0..1; NaN gives 0.
    static float clampVolume(float volume) {
        return volume >= 0.0f ? (volume <= 1.0f ? volume : 1.0f) : 0.0f;
    }
};

} // namespace engine
