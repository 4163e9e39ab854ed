#include "engine/audio/SdlAudioEngine.h"

#include "engine/storage/FileService.h"
#include "support/TempDir.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;
using engine::FileService;
using engine::SdlAudioEngine;

namespace {

// A mono 16-bit PCM sine tone as a WAV file.
void writeTone(const fs::path& path, double seconds) {
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) {
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
    }
}

// `frames` silent MPEG-1 layer III frames of 96 bytes (32 kbit/s at 48 kHz), 1,152 samples each:
// the smallest file for the most sound, decoding to 44 times its size at 44.1 kHz stereo.
void writeSilentFrames(const fs::path& path, size_t frames) {
    std::string frame(96, '\0');
    frame.replace(0, 4, "\xFF\xFB\x14\xC4", 4);
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < frames; ++i) {
        out << frame;
    }
}

class SdlAudioEngineTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        fs::create_directories(folder / "mfx");
        writeTone(folder / "mfx" / "tap.wav", 0.15);
        writeTone(folder / "mfx" / "loop.wav", 0.5);
        files.setAssetRoot(folder.string());
    }

    // The dummy device consumes sound in real time, so a one-shot ends by itself.
    static bool waitUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    test::TempDir temp{"audio"};
    const fs::path folder = temp.path();
    FileService files;
};

TEST_F(SdlAudioEngineTest, PlaysEffectsOnTheDummyDevice) {
    SdlAudioEngine audio(files);
    ASSERT_TRUE(audio.isOpen());
    audio.preloadEffect("mfx/tap.wav");
    const unsigned tap = audio.playEffect("mfx/tap.wav", false);
    const unsigned loop = audio.playEffect("mfx/loop.wav", true);
    EXPECT_NE(tap, 0u);
    EXPECT_GT(loop, tap);
    EXPECT_TRUE(audio.isEffectActive(tap));
    EXPECT_TRUE(audio.isEffectActive(loop));

    // The one-shot ends on its own; the loop goes on, also while paused.
    audio.pauseEffect(loop);
    EXPECT_TRUE(waitUntil([&] { return !audio.isEffectActive(tap); }));
    EXPECT_TRUE(audio.isEffectActive(loop));
    audio.resumeAllEffects();
    audio.stopEffect(loop);
    EXPECT_FALSE(audio.isEffectActive(loop));
}

TEST_F(SdlAudioEngineTest, AStaleIdNeverReachesTheEffectThatTookItsChannel) {
    SdlAudioEngine audio(files);
    ASSERT_TRUE(audio.isOpen());
    // Fill every free channel with loops so the next effects must reuse a freed channel.
    std::vector<unsigned> loops;
    for (int i = 0; i < 31; ++i) {
        loops.push_back(audio.playEffect("mfx/loop.wav", true));
        ASSERT_NE(loops.back(), 0u);
    }
    const unsigned old = audio.playEffect("mfx/tap.wav", false);
    ASSERT_NE(old, 0u);
    ASSERT_TRUE(waitUntil([&] { return !audio.isEffectActive(old); }));
    const unsigned newer = audio.playEffect("mfx/loop.wav", true);
    ASSERT_NE(newer, 0u);
    audio.stopEffect(old);
    audio.pauseEffect(old);
    EXPECT_TRUE(audio.isEffectActive(newer));

    // Past the initial channels more are made rather than refusing the effect.
    for (int i = 0; i < 40; ++i) {
        EXPECT_NE(audio.playEffect("mfx/loop.wav", true), 0u);
    }
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectActive(newer));
    EXPECT_FALSE(audio.isEffectActive(loops.front()));
}

TEST_F(SdlAudioEngineTest, AMissingSoundWarnsOnceAndStartsNothing) {
    SdlAudioEngine audio(files);
    ASSERT_TRUE(audio.isOpen());
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio.playEffect("mfx/missing.mp3", false), 0u);
    EXPECT_EQ(audio.playEffect("mfx/missing.mp3", true), 0u);
    audio.preloadEffect("mfx/missing.mp3");
    EXPECT_EQ(audio.playEffect("../outside.wav", false), 0u);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 2) << warnings;
    EXPECT_NE(warnings.find("mfx/missing.mp3"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("../outside.wav"), std::string::npos) << warnings;

    testing::internal::CaptureStderr();
    audio.playMusic("mfx/missing-track.mp3", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    const std::string musicWarning = testing::internal::GetCapturedStderr();
    EXPECT_NE(musicWarning.find("mfx/missing-track.mp3"), std::string::npos) << musicWarning;
}

// Effects are decoded whole, so each has a budget of file and decoded bytes that the shipped ones
// never approach; beyond it, or for a named pipe in a sound's place, it is refused at once with
// one warning and the rest plays on.
TEST_F(SdlAudioEngineTest, SoundsBeyondTheirBudgetOrNotRegularFilesAreRefused) {
    writeTone(folder / "mfx" / "long.wav", 14);             // 617 KB of file
    writeSilentFrames(folder / "mfx" / "frames.mp3", 5000); // 480 KB of file, 21 MB decoded
    writeSilentFrames(folder / "mfx" / "short.mp3", 40);
    ASSERT_EQ(::mkfifo((folder / "mfx" / "pipe.wav").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder / "mfx" / "pipe.mp3").c_str(), 0600), 0);
    SdlAudioEngine audio(files);
    ASSERT_TRUE(audio.isOpen());
    const struct {
        const char* path;
        const char* why;
    } cases[] = {{"mfx/long.wav", "too large"},
                 {"mfx/frames.mp3", "bytes decoded"},
                 {"mfx/pipe.wav", "not a regular file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        testing::internal::CaptureStderr();
        EXPECT_EQ(audio.playEffect(c.path, false), 0u);
        EXPECT_EQ(audio.playEffect(c.path, true), 0u);
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
        EXPECT_NE(warnings.find(c.why), std::string::npos) << warnings;
    }
    EXPECT_NE(audio.playEffect("mfx/short.mp3", false), 0u) << "a small file of the same frames plays";
    EXPECT_NE(audio.playEffect("mfx/tap.wav", false), 0u);

    testing::internal::CaptureStderr();
    audio.playMusic("mfx/pipe.mp3", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    const std::string musicWarning = testing::internal::GetCapturedStderr();
    EXPECT_NE(musicWarning.find("not a regular file"), std::string::npos) << musicWarning;
}

TEST_F(SdlAudioEngineTest, MusicPlaysPausesAndResumes) {
    SdlAudioEngine audio(files);
    ASSERT_TRUE(audio.isOpen());
    audio.playMusic("mfx/loop.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.setMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.2f);
    audio.setEffectsVolume(7.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

} // namespace
