/*
 * Keeps the process-wide engine behind shared() and setShared(), falling back to a silent one so
 * that callers need no null check.
 */
#include "engine/audio/AudioEngine.h"

namespace engine {

namespace {

// Starts nothing, so every effect id is 0; volumes are still kept so a reader sees what was set.
class SilentAudioEngine final : public AudioEngine {
public:
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopMusic() override {}
    // Clamped as the interface promises, so setting 1.5 reads back as 1.
    void setMusicVolume(float volume) override { musicVolume_ = clampVolume(volume); }
    float musicVolume() const override { return musicVolume_; }
    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string&, bool) override { return 0; }
    void pauseEffect(unsigned) override {}
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float volume) override { effectsVolume_ = clampVolume(volume); }
    float effectsVolume() const override { return effectsVolume_; }

private:
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

// The engine is built on first use, so code running during static initialization can already ask
// for it. The reference lets setShared() replace what shared() returns.
std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<SilentAudioEngine>();
    return engine;
}

} // namespace

AudioEngine& AudioEngine::shared() {
    return *current();
}

void AudioEngine::setShared(std::unique_ptr<AudioEngine> engine) {
    // The new engine already exists when this assignment destroys the old one, so the two overlap
    // for a moment.
    current() = engine ? std::move(engine) : std::make_unique<SilentAudioEngine>();
}

} // namespace engine
