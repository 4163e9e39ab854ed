/*
 * Plays music and effects through SDL_mixer, with the state kept in Device. An effect's path leads
 * to a cached decoded chunk, the chunk is started on a free channel, and the channel is tied to a
 * new id. Channels are reused, so later calls go through channelOf(), which tells whether an id
 * still owns its channel. Music is a single streamed track, replaced by each playMusic() that gets
 * past the open check. When the device did not open, playback calls do nothing, while volumes are
 * still stored.
 */
#include "engine/audio/SdlAudioEngine.h"

#include "engine/core/Log.h"
#include "engine/storage/FileService.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

constexpr int kInitialChannels = 32;
// Enough for every effect a scene can start at once; beyond it a new effect is refused.
constexpr int kMaxChannels = 256;
// Effects are decoded whole into memory. The shipped ones are at most 19 KB of MP3 and 0.6 MB
// decoded; a file beyond either budget is refused (a file of minimal MP3 frames decodes to over a
// hundred times its size).
constexpr size_t kMaxEffectFileBytes = 512u << 10;
constexpr uint32_t kMaxEffectDecodedBytes = 16u << 20;

// Expects a volume already clamped to 0..1. Adding 0.5 rounds to the nearest mixer step: with a
// maximum of 128, 0.7 gives 90.1 and so 90, where plain truncation of 89.6 would give 89.
int mixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

// SDL_mixer wants one Mix_Init and one Mix_Quit in a process; engines may come and go.
int& openEngines() {
    static int count = 0;
    return count;
}

} // namespace

struct SdlAudioEngine::Device {
    explicit Device(const FileService& fileService) : files(fileService) {}

    // The full path of an asset, or empty (after one warning) when the path is refused.
    std::string resolve(const std::string& path) {
        const std::string full = files.fullPathForAsset(path);
        // The insert succeeds only for a path not yet in the set, which limits the warning to one
        // per path.
        if (full.empty() && failed.insert(path).second) {
            LogLine(LogLevel::Warning)
                << "sound \"" << path << "\" refused: not a path inside the asset folder";
        }
        return full;
    }

    // Returns the decoded effect for a path, loading it on first use, or null when it cannot be
    // had. The chunk belongs to the cache and is freed by the engine's destructor, so callers must
    // not free it.
    Mix_Chunk* chunk(const std::string& path) {
        if (auto found = chunks.find(path); found != chunks.end()) {
            return found->second;
        }
        if (failed.count(path)) {
            return nullptr;
        }
        const std::string full = resolve(path);
        if (full.empty()) {
            return nullptr;
        }
        std::string bytes, error;
        if (!FileService::readFile(full, bytes, error, kMaxEffectFileBytes)) {
            failed.insert(path);
            LogLine(LogLevel::Warning) << "sound " << error;
            return nullptr;
        }
        // The memory stream does not copy the bytes, so they must live until loading returns; the
        // chunk then has its own decoded samples. The final 1 makes the mixer close the stream, on
        // failure too.
        Mix_Chunk* loaded = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        if (!loaded) {
            failed.insert(path);
            LogLine(LogLevel::Warning) << "sound " << full << " cannot be loaded (" << Mix_GetError() << ")";
            return nullptr;
        }
        // The decoded size is known only after loading, so this budget is checked here and an
        // oversized chunk is freed before it reaches the cache.
        if (loaded->alen > kMaxEffectDecodedBytes) {
            failed.insert(path);
            LogLine(LogLevel::Warning) << "sound " << full << " refused: " << loaded->alen
                                       << " bytes decoded, more than " << kMaxEffectDecodedBytes;
            Mix_FreeChunk(loaded);
            return nullptr;
        }
        chunks.emplace(path, loaded);
        return loaded;
    }

    // The channel the effect still plays on, or -1 once it finished, was stopped, or its channel
    // went to a newer effect.
    int channelOf(unsigned id) const {
        auto found = channels.find(id);
        if (found == channels.end()) {
            return -1;
        }
        const int channel = found->second;
        // Suppose effect 5 ended on channel 2 and effect 9 then started there: owners[2] is 9, so
        // asking for 5 gives -1 and stopping 5 cannot cut off 9. Mix_Playing also counts a paused
        // channel, so a paused effect keeps its id.
        if (channel >= static_cast<int>(owners.size()) || owners[channel] != id || !Mix_Playing(channel)) {
            return -1;
        }
        return channel;
    }

    // Drops ids whose effects have ended, so the map does not grow with each effect ever played.
    void forgetFinished() {
        for (auto it = channels.begin(); it != channels.end();) {
            it = channelOf(it->first) < 0 ? channels.erase(it) : std::next(it);
        }
    }

    int startOnFreeChannel(Mix_Chunk* sound, bool loop) {
        int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
        // An argument of -1 changes nothing and returns the current channel count.
        const int allocated = Mix_AllocateChannels(-1);
        if (channel < 0 && allocated < kMaxChannels) {
            // Doubling takes the count from 32 through 64 and 128 to 256. After that a failed
            // start is final and the caller gets -1.
            Mix_AllocateChannels(std::min(allocated * 2, kMaxChannels));
            // New channels start at full volume.
            Mix_Volume(-1, mixerVolume(effectsVolume));
            channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
        }
        return channel;
    }

    const FileService& files;
    bool audioSubsystem = false;
    bool open = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    // Shared by music and effects: a path that failed as one is also refused as the other.
    std::unordered_set<std::string> failed; // warned about once, never retried
    Mix_Music* music = nullptr;
    std::unordered_map<unsigned, int> channels; // effect id → channel
    // A 0 marks a channel on which no effect has been started through this engine.
    std::vector<unsigned> owners;               // channel → the effect id started on it last
    unsigned nextId = 1;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
};

SdlAudioEngine::SdlAudioEngine() : SdlAudioEngine(FileService::shared()) {}

SdlAudioEngine::SdlAudioEngine(const FileService& files) : device_(std::make_unique<Device>(files)) {
    // On failure both flags stay false, so the destructor has nothing to undo.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogLine(LogLevel::Warning) << "no sound: " << SDL_GetError();
        return;
    }
    device_->audioSubsystem = true;
    // Counted once the audio subsystem is up, even if the device then fails to open; the
    // destructor counts down under the same condition.
    if (openEngines()++ == 0) {
        // Every sound of the game is an MP3.
        if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != MIX_INIT_MP3) {
            LogLine(LogLevel::Warning) << "sound: MP3 decoding unavailable (" << Mix_GetError() << ")";
        }
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogLine(LogLevel::Warning) << "no sound: the audio device cannot be opened (" << Mix_GetError()
                                   << ")";
        return;
    }
    device_->open = true;
    // These channels start at full volume, which matches the initial effectsVolume of 1.
    Mix_AllocateChannels(kInitialChannels);
}

SdlAudioEngine::~SdlAudioEngine() {
    if (device_->open) {
        // Playback stops before the sounds are freed, and they are freed before the mixer closes.
        // The rest undoes the constructor's steps in reverse.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : device_->chunks) {
            Mix_FreeChunk(chunk);
        }
        Mix_FreeMusic(device_->music);
        Mix_CloseAudio();
    }
    if (device_->audioSubsystem) {
        if (--openEngines() == 0) {
            Mix_Quit();
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioEngine::isOpen() const {
    return device_->open;
}

bool SdlAudioEngine::isEffectActive(unsigned id) const {
    return device_->open && device_->channelOf(id) >= 0;
}

bool SdlAudioEngine::isMusicPlaying() const {
    // Mix_PlayingMusic stays true while a track is paused, hence the separate pause check.
    return device_->open && device_->music && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioEngine::playMusic(const std::string& path, bool loop) {
    if (!device_->open) {
        return;
    }
    // The old track ends before the new one is looked at, so a path that fails leaves silence, not
    // the previous music.
    Mix_HaltMusic();
    Mix_FreeMusic(device_->music);
    // Cleared at once because the returns below would otherwise leave a pointer to freed music for
    // the next call or the destructor to free again.
    device_->music = nullptr;
    if (device_->failed.count(path)) {
        return;
    }
    const std::string full = device_->resolve(path);
    if (full.empty()) {
        return;
    }
    std::string error;
    // Streamed from the file as it plays; only a regular file, so a pipe cannot stall the game.
    std::FILE* file = FileService::openRegularFile(full, error);
    // Ownership passes down the chain: the stream closes the file, and the mixer closes the stream
    // when the music is freed.
    device_->music = file ? Mix_LoadMUS_RW(SDL_RWFromFP(file, SDL_TRUE), 1) : nullptr;
    if (!file) {
        device_->failed.insert(path);
        LogLine(LogLevel::Warning) << "music " << error;
        return;
    }
    if (!device_->music) {
        device_->failed.insert(path);
        LogLine(LogLevel::Warning) << "music " << full << " cannot be loaded (" << Mix_GetError() << ")";
        return;
    }
    // Here 1 means one play, while for effects 0 means no repeats. A failure at this point does
    // not mark the path as failed, so a later call tries it again.
    if (Mix_PlayMusic(device_->music, loop ? -1 : 1) != 0) {
        LogLine(LogLevel::Warning) << "music " << full << " cannot be played (" << Mix_GetError() << ")";
        return;
    }
    Mix_VolumeMusic(mixerVolume(device_->musicVolume));
}

void SdlAudioEngine::pauseMusic() {
    if (device_->open) {
        Mix_PauseMusic();
    }
}

void SdlAudioEngine::resumeMusic() {
    if (device_->open) {
        Mix_ResumeMusic();
    }
}

void SdlAudioEngine::stopMusic() {
    if (device_->open) {
        // The track stays loaded; the next playMusic() or the destructor frees it.
        Mix_HaltMusic();
    }
}

void SdlAudioEngine::setMusicVolume(float volume) {
    device_->musicVolume = clampVolume(volume);
    if (device_->open) {
        Mix_VolumeMusic(mixerVolume(device_->musicVolume));
    }
}

float SdlAudioEngine::musicVolume() const {
    return device_->musicVolume;
}

void SdlAudioEngine::preloadEffect(const std::string& path) {
    if (device_->open) {
        device_->chunk(path);
    }
}

unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop) {
    if (!device_->open) {
        return 0;
    }
    Mix_Chunk* sound = device_->chunk(path);
    if (!sound) {
        return 0;
    }
    // Must run before the new sound starts: once a channel is reused and until owners is updated,
    // the ended effect that last held it would look alive again.
    device_->forgetFinished();
    const int channel = device_->startOnFreeChannel(sound, loop);
    if (channel < 0) {
        LogLine(LogLevel::Warning) << "sound \"" << path << "\" not played: every channel is busy";
        return 0;
    }
    const unsigned id = device_->nextId++;
    if (channel >= static_cast<int>(device_->owners.size())) {
        // Starting on channel 3 with two entries grows the list to four, and channel 2 gets 0,
        // which matches no id.
        device_->owners.resize(channel + 1, 0);
    }
    device_->owners[channel] = id;
    device_->channels[id] = channel;
    return id;
}

void SdlAudioEngine::pauseEffect(unsigned id) {
    if (const int channel = device_->open ? device_->channelOf(id) : -1; channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlAudioEngine::stopEffect(unsigned id) {
    if (const int channel = device_->open ? device_->channelOf(id) : -1; channel >= 0) {
        Mix_HaltChannel(channel);
    }
    // Erased even when the effect had already ended, so a stopped id is never looked up again.
    device_->channels.erase(id);
}

void SdlAudioEngine::pauseAllEffects() {
    if (device_->open) {
        Mix_Pause(-1);
    }
}

void SdlAudioEngine::resumeAllEffects() {
    if (device_->open) {
        // This also resumes effects that were paused singly through pauseEffect().
        Mix_Resume(-1);
    }
}

void SdlAudioEngine::stopAllEffects() {
    if (device_->open) {
        Mix_HaltChannel(-1);
    }
    // The owners list may stay as it is, because channelOf() looks in this map first.
    device_->channels.clear();
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    device_->effectsVolume = clampVolume(volume);
    if (device_->open) {
        Mix_Volume(-1, mixerVolume(device_->effectsVolume));
    }
}

float SdlAudioEngine::effectsVolume() const {
    return device_->effectsVolume;
}

} // namespace engine
