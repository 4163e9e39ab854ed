// An audio engine that plays nothing and writes down every call instead, with the state a real
// engine would be in (which effects play, loop or are paused, which track is on). Tests read it
// back; the script runner hands each entry to a listener as it happens. Needs no sound device.
#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/core/Value.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class RecordingAudioEngine final : public AudioEngine {
public:
    // One call. `op` is one of "music", "music-pause", "music-resume", "music-stop",
    // "music-volume", "effect", "effect-pause", "effect-stop", "effects-pause-all",
    // "effects-resume-all", "effects-stop-all", "effects-volume", "preload". `id` is the effect
    // started ("effect") or addressed ("effect-pause", "effect-stop"); `volume` is the clamped
    // volume of the two volume calls.
    struct Entry {
        std::string op;
        std::string path;
        bool loop = false;
        unsigned id = 0;
        float volume = 0;
        bool operator==(const Entry&) const = default;
        // All five fields as a map, for JSON records.
        Value toValue() const;
    };
    using Listener = std::function<void(const Entry&)>;

    // Called with each entry right after it is recorded.
    void setListener(Listener listener) { listener_ = std::move(listener); }
    const std::vector<Entry>& entries() const { return entries_; }
    // The recorded entries whose op is `op`, in order.
    std::vector<Entry> entries(const std::string& op) const;
    // Forgets the entries; the state of music and effects is kept.
    void clearEntries() { entries_.clear(); }

    // Started and neither stopped nor finished; a paused effect is still active.
    bool isEffectActive(unsigned id) const;
    bool isEffectPlaying(unsigned id) const; // active and not paused
    bool isEffectPaused(unsigned id) const;
    bool isEffectLooping(unsigned id) const; // active and started with loop
    std::string effectPath(unsigned id) const;
    std::vector<unsigned> activeEffects() const;
    // Nothing here runs on a clock, so a one-shot effect plays until this says it reached its end
    // (not recorded: it is no call of the game).
    void finishEffect(unsigned id);

    // The current track; empty when none was started or it was stopped.
    const std::string& musicPath() const { return musicPath_; }
    bool isMusicPlaying() const { return !musicPath_.empty() && !musicPaused_; }
    bool isMusicPaused() const { return !musicPath_.empty() && musicPaused_; }
    bool isMusicLooping() const { return !musicPath_.empty() && musicLoop_; }

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void pauseEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

private:
    struct Effect {
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    void record(Entry entry);

    std::vector<Entry> entries_;
    Listener listener_;
    std::map<unsigned, Effect> active_;
    unsigned nextId_ = 1;
    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace engine
