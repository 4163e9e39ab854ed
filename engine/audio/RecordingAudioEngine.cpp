/*
 * Mimics an audio backend in memory: each call of the audio interface that changes something
 * updates the simulated state and then appends an entry through record(). The queries read that
 * state, not the entries, so clearing the entries does not affect them. Effects live in a map from
 * id to path, loop and pause flags; an id missing from it was never started, was stopped or has
 * finished. No time passes here, so one-shot effects stay in the map until finishEffect() or a
 * stop removes them.
 */
#include "engine/audio/RecordingAudioEngine.h"

namespace engine {

Value RecordingAudioEngine::Entry::toValue() const {
    return Value(ValueMap{{"op", op},
                          {"path", path},
                          {"loop", loop},
                          {"id", static_cast<int64_t>(id)},
                          {"volume", static_cast<double>(volume)}});
}

// Callers change the state before calling this, so a listener that queries the engine sees the
// result of the call it is told about.
void RecordingAudioEngine::record(Entry entry) {
    entries_.push_back(std::move(entry));
    if (listener_) {
        listener_(entries_.back());
    }
}

std::vector<RecordingAudioEngine::Entry> RecordingAudioEngine::entries(const std::string& op) const {
    std::vector<Entry> matching;
    for (const Entry& entry : entries_) {
        if (entry.op == op) {
            matching.push_back(entry);
        }
    }
    return matching;
}

bool RecordingAudioEngine::isEffectActive(unsigned id) const {
    return active_.count(id) > 0;
}

bool RecordingAudioEngine::isEffectPlaying(unsigned id) const {
    auto found = active_.find(id);
    return found != active_.end() && !found->second.paused;
}

bool RecordingAudioEngine::isEffectPaused(unsigned id) const {
    auto found = active_.find(id);
    return found != active_.end() && found->second.paused;
}

bool RecordingAudioEngine::isEffectLooping(unsigned id) const {
    auto found = active_.find(id);
    return found != active_.end() && found->second.loop;
}

std::string RecordingAudioEngine::effectPath(unsigned id) const {
    auto found = active_.find(id);
    // An unknown or ended id gives an empty string, not an error.
    return found == active_.end() ? std::string() : found->second.path;
}

std::vector<unsigned> RecordingAudioEngine::activeEffects() const {
    std::vector<unsigned> ids;
    // The map is ordered by id and ids are handed out in rising order, so the result lists effects
    // in the order they were started.
    for (const auto& [id, effect] : active_) {
        ids.push_back(id);
    }
    return ids;
}

void RecordingAudioEngine::finishEffect(unsigned id) {
    auto found = active_.find(id);
    // A looping effect has no end to reach, so it stays active until it is stopped.
    if (found != active_.end() && !found->second.loop) {
        active_.erase(found);
    }
}

void RecordingAudioEngine::playMusic(const std::string& path, bool loop) {
    musicPath_ = path;
    musicLoop_ = loop;
    // A new track starts playing even if the previous one was paused.
    musicPaused_ = false;
    record({"music", path, loop, 0, 0});
}

void RecordingAudioEngine::pauseMusic() {
    // The flag is set even with no track on; the music queries also check the path, so nothing
    // then counts as paused.
    musicPaused_ = true;
    record({"music-pause", "", false, 0, 0});
}

void RecordingAudioEngine::resumeMusic() {
    musicPaused_ = false;
    record({"music-resume", "", false, 0, 0});
}

void RecordingAudioEngine::stopMusic() {
    musicPath_.clear();
    musicPaused_ = false;
    musicLoop_ = false;
    record({"music-stop", "", false, 0, 0});
}

void RecordingAudioEngine::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    record({"music-volume", "", false, 0, musicVolume_});
}

void RecordingAudioEngine::preloadEffect(const std::string& path) {
    record({"preload", path, false, 0, 0});
}

unsigned RecordingAudioEngine::playEffect(const std::string& path, bool loop) {
    // Ids start at 1, which leaves 0 free to mean that nothing started.
    const unsigned id = nextId_++;
    active_[id] = Effect{path, loop, false};
    record({"effect", path, loop, id, 0});
    return id;
}

void RecordingAudioEngine::pauseEffect(unsigned id) {
    auto found = active_.find(id);
    if (found != active_.end()) {
        found->second.paused = true;
    }
    // The call is recorded even when the id is unknown or has ended, since the log tells what was
    // asked, not what took effect.
    record({"effect-pause", "", false, id, 0});
}

void RecordingAudioEngine::stopEffect(unsigned id) {
    active_.erase(id);
    record({"effect-stop", "", false, id, 0});
}

void RecordingAudioEngine::pauseAllEffects() {
    for (auto& [id, effect] : active_) {
        effect.paused = true;
    }
    record({"effects-pause-all", "", false, 0, 0});
}

void RecordingAudioEngine::resumeAllEffects() {
    for (auto& [id, effect] : active_) {
        // Effects paused one by one through pauseEffect() resume here too.
        effect.paused = false;
    }
    record({"effects-resume-all", "", false, 0, 0});
}

void RecordingAudioEngine::stopAllEffects() {
    active_.clear();
    record({"effects-stop-all", "", false, 0, 0});
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    // The entry holds the clamped value, so a request for -2 is recorded as 0.
    record({"effects-volume", "", false, 0, effectsVolume_});
}

} // namespace engine
