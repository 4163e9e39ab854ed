// The sound manager obeys the two persisted switches.
#include "game/common/Sfx.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/storage/SettingsStore.h"
#include "support/SceneTest.h"

#include <gtest/gtest.h>

using engine::RecordingAudioEngine;
using engine::SettingsStore;

// Drives the static Sfx calls, then reads back what the recording audio engine holds and what the
// settings store keeps. The flags are inverted: true in "SfxOff" or "MfxOff" means silence.
// Starting a sound obeys its flag, while pausing or resuming the background music also rewrites
// "MfxOff".
class SfxTest : public SceneTest {};

TEST_F(SfxTest, SoundsOffSilencesOneShotsAndStartsLoopsPaused) {
    EXPECT_NE(Sfx::playsoundeffect("mfx/btn.mp3", false), 0u);
    SettingsStore::shared().setBool("SfxOff", true);
    EXPECT_EQ(Sfx::playsoundeffect("mfx/btn.mp3", false), 0u);
    // A silenced loop still gets a nonzero id, so stopSound can end it later; a silenced one-shot
    // returns 0 and leaves no entry.
    const unsigned loop = Sfx::playsoundeffect("mfx/shower.mp3", true);
    ASSERT_NE(loop, 0u);
    EXPECT_TRUE(audio->isEffectLooping(loop));
    EXPECT_TRUE(audio->isEffectPaused(loop));
    Sfx::stopSound(loop);
    EXPECT_FALSE(audio->isEffectActive(loop));
    Sfx::playtapsound();
    EXPECT_TRUE(audio->entries("effect").size() == 2u); // the first button sound and the loop only
}

TEST_F(SfxTest, MusicOffLeavesTheTrackLoadedAndPaused) {
    SettingsStore::shared().setBool("MfxOff", true);
    Sfx::playbgmusic("mfx/gp.mp3");
    EXPECT_EQ(audio->musicPath(), "mfx/gp.mp3");
    EXPECT_TRUE(audio->isMusicPaused());
    EXPECT_TRUE(audio->isMusicLooping());
    // No path is passed: the track loaded while silenced is what starts playing.
    Sfx::resumeBgSound();
    EXPECT_FALSE(SettingsStore::shared().getBool("MfxOff"));
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(audio->musicPath(), "mfx/gp.mp3"); // the same track continues
    Sfx::pauseBgSound();
    EXPECT_TRUE(SettingsStore::shared().getBool("MfxOff"));
    EXPECT_TRUE(audio->isMusicPaused());
}

TEST_F(SfxTest, ResumeAllHonoursTheSwitchesAndLoadSoundsStopsAtTheNull) {
    Sfx::playbgmusic("mfx/music.mp3");
    const unsigned id = Sfx::playsoundeffect("mfx/shimmer.mp3", true);
    SettingsStore::shared().setBool("SfxOff", true);
    Sfx::pauseAllSounds();
    // The loop began with effects on, so resuming must check the flag as it is now, not as it was
    // at the start.
    Sfx::resumeAllSounds();
    EXPECT_TRUE(audio->isEffectPaused(id));
    EXPECT_TRUE(audio->isMusicPlaying());

    // The arguments carry no count, so a leading null means an empty list.
    Sfx::loadSounds(nullptr);
    EXPECT_TRUE(audio->entries("preload").empty());
    Sfx::loadSounds("mfx/a.mp3", "mfx/b.mp3", nullptr);
    const auto preloads = audio->entries("preload");
    ASSERT_EQ(preloads.size(), 2u);
    EXPECT_EQ(preloads[1].path, "mfx/b.mp3");
}
