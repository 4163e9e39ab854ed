// The audio engine that plays through the sound device with SDL_mixer: music as one streamed
// track, effects as decoded chunks (cached by path) on mixer channels. A sound that cannot be
// loaded logs one warning line naming its path and stays silent; so does everything when no
// device can be opened.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <memory>

namespace engine {

class FileService;

// One at a time: the mixer's channels belong to the whole process. Destroy it (for the shared one,
// AudioEngine::setShared(nullptr)) before SDL_Quit.
class SdlAudioEngine final : public AudioEngine {
public:
    // Opens the sound device; asset paths are resolved through `files`, which must outlive this.
    explicit SdlAudioEngine(const FileService& files);
    SdlAudioEngine(); // through FileService::shared()
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    // False when no sound device could be opened (the engine is then silent).
    bool isOpen() const;
    // Started and not yet finished or stopped; a paused effect still counts.
    bool isEffectActive(unsigned id) const;
    bool isMusicPlaying() const; // a track is on and not paused

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override;
    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void pauseEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override;

private:
    struct Device;
    std::unique_ptr<Device> device_;
};

} // namespace engine
