/*
 * Checks a recording audio engine from two sides: the entries it logs for each call, and the state
 * those calls leave behind, such as which effects are active, paused or looping and which track is
 * on. Effect ids tie the two together: playEffect hands one out, and later pause, stop and finish
 * calls name it. The last test instead swaps the process-wide engine, and puts the default back
 * with setShared(nullptr) so that later tests do not meet its recorder.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <gtest/gtest.h>
#include <limits>

using engine::AudioEngine;
using Recorder = engine::RecordingAudioEngine;
using Entry = engine::RecordingAudioEngine::Entry;

TEST(RecordingAudioEngineTest, RecordsEveryCallInOrder) {
    Recorder audio;
    std::vector<Entry> heard;
    audio.setListener([&](const Entry& entry) { heard.push_back(entry); });

    audio.preloadEffect("mfx/btn.mp3");
    audio.playMusic("mfx/music.mp3", true);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.setMusicVolume(0.2f);
    const unsigned one = audio.playEffect("mfx/btn.mp3", false);
    const unsigned loop = audio.playEffect("mfx/shower.mp3", true);
    audio.pauseEffect(loop);
    audio.stopEffect(one);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    // Volumes are limited before they are recorded: the 1.5 asked for here shows up as 1.0 in the
    // entry, while the 0.2 above passes unchanged.
    audio.setEffectsVolume(1.5f);
    audio.stopAllEffects();
    audio.stopMusic();

    const std::vector<Entry> expected = {
        {"preload", "mfx/btn.mp3", false, 0, 0},  {"music", "mfx/music.mp3", true, 0, 0},
        {"music-pause", "", false, 0, 0},         {"music-resume", "", false, 0, 0},
        {"music-volume", "", false, 0, 0.2f},     {"effect", "mfx/btn.mp3", false, 1, 0},
        {"effect", "mfx/shower.mp3", true, 2, 0}, {"effect-pause", "", false, 2, 0},
        {"effect-stop", "", false, 1, 0},         {"effects-pause-all", "", false, 0, 0},
        {"effects-resume-all", "", false, 0, 0},  {"effects-volume", "", false, 0, 1.0f},
        {"effects-stop-all", "", false, 0, 0},    {"music-stop", "", false, 0, 0},
    };
    EXPECT_EQ(audio.entries(), expected);
    EXPECT_EQ(heard, expected);
    // The filter matches the whole op name. A prefix match would also count effect-pause,
    // effect-stop and the four effects- entries, giving 8 instead of 2.
    EXPECT_EQ(audio.entries("effect").size(), 2u);
    EXPECT_EQ(expected[6].toValue().toJson(),
              R"({"id":2,"loop":true,"op":"effect","path":"mfx/shower.mp3","volume":0.0})");
}

TEST(RecordingAudioEngineTest, TracksWhichEffectsPlayLoopOrArePaused) {
    Recorder audio;
    const unsigned tap = audio.playEffect("mfx/btn.mp3", false);
    const unsigned shower = audio.playEffect("mfx/shower.mp3", true);
    const unsigned dryer = audio.playEffect("mfx/dryer.mp3", true);
    EXPECT_EQ(tap, 1u);
    EXPECT_EQ(shower, 2u);
    EXPECT_EQ(dryer, 3u);
    EXPECT_TRUE(audio.isEffectPlaying(tap));
    EXPECT_FALSE(audio.isEffectLooping(tap));
    EXPECT_TRUE(audio.isEffectLooping(shower));
    EXPECT_EQ(audio.effectPath(shower), "mfx/shower.mp3");

    // With sounds switched off a loop is started and paused at once: it exists, silent, and
    // can still be stopped by its id.
    audio.pauseAllEffects();
    EXPECT_TRUE(audio.isEffectActive(shower));
    EXPECT_TRUE(audio.isEffectPaused(shower));
    EXPECT_FALSE(audio.isEffectPlaying(shower));
    audio.stopEffect(shower);
    EXPECT_FALSE(audio.isEffectActive(shower));
    EXPECT_FALSE(audio.isEffectLooping(shower));
    // Only the dryer is left to wake up. The shower was stopped while paused, so resuming
    // everything must not bring it back.
    audio.resumeAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(shower));
    EXPECT_TRUE(audio.isEffectPlaying(dryer));

    // A one-shot ends; a loop does not.
    audio.finishEffect(tap);
    audio.finishEffect(dryer);
    EXPECT_FALSE(audio.isEffectActive(tap));
    EXPECT_TRUE(audio.isEffectActive(dryer));
    EXPECT_EQ(audio.activeEffects(), std::vector<unsigned>{dryer});

    // Ids are never handed out twice, even after everything stopped.
    audio.stopAllEffects();
    EXPECT_TRUE(audio.activeEffects().empty());
    // Ids 1 to 3 went out above, so the next one is 4 although no effect is active any more.
    EXPECT_EQ(audio.playEffect("mfx/btn.mp3", false), 4u);
    // Addressing a stale id is recorded but changes nothing.
    audio.pauseEffect(shower);
    EXPECT_FALSE(audio.isEffectActive(shower));
    EXPECT_EQ(audio.entries().back(), (Entry{"effect-pause", "", false, shower, 0}));
}

TEST(RecordingAudioEngineTest, MusicStateFollowsTheCalls) {
    Recorder audio;
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("mfx/music.mp3", true);
    audio.pauseMusic();
    EXPECT_TRUE(audio.isMusicPaused());
    // A new track replaces the paused one and plays.
    audio.playMusic("mfx/gp.mp3", false);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_FALSE(audio.isMusicLooping());
    EXPECT_EQ(audio.musicPath(), "mfx/gp.mp3");
    audio.stopMusic();
    EXPECT_EQ(audio.musicPath(), "");
    // Stopping cleared the track, so there is nothing for a resume to start.
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying());

    for (float asked : {-1.0f, 0.0f, 0.2f, 1.0f, 3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        audio.setMusicVolume(asked);
        // Volumes are held to 0..1: -1 gives 0 and 3 gives 1. NaN fails both comparisons and so
        // ends at 0, which is why the second test is written as asked >= 0 and not as asked < 0.
        const float expected = asked > 1.0f ? 1.0f : (asked >= 0.0f ? asked : 0.0f);
        EXPECT_EQ(audio.musicVolume(), expected) << asked;
    }
}

TEST(RecordingAudioEngineTest, TheSharedEngineIsSilentUntilReplaced) {
    // Starts from the default engine whatever ran before. It answers 0, the id that stands for no
    // effect, but still keeps the volume it is given.
    AudioEngine::setShared(nullptr);
    EXPECT_EQ(AudioEngine::shared().playEffect("mfx/btn.mp3", true), 0u);
    AudioEngine::shared().setEffectsVolume(0.5f);
    EXPECT_EQ(AudioEngine::shared().effectsVolume(), 0.5f);

    auto recorder = std::make_unique<Recorder>();
    // Taken before the move, because recorder is null once the shared engine owns the object. The
    // reference is read for the last time before setShared(nullptr) gives the recorder up.
    Recorder& recording = *recorder;
    AudioEngine::setShared(std::move(recorder));
    EXPECT_EQ(AudioEngine::shared().playEffect("mfx/btn.mp3", false), 1u);
    EXPECT_EQ(recording.entries().size(), 1u);
    AudioEngine::setShared(nullptr);
    EXPECT_EQ(AudioEngine::shared().playEffect("mfx/btn.mp3", false), 0u);
}
