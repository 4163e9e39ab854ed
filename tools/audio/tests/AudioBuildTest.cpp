// The audio library end to end: what it writes must decode (through SDL_mixer, as the game
// loads it) to the length, level and loop joins the sources ask for, and bad sources must be
// reported by name without leaving a file behind.
#include "AudioBuild.h"

#include "AudioBuffer.h"
#include "MusicScore.h"
#include "SignalBlocks.h"
#include "SoundRecipe.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace velmora::tools {
namespace {

namespace fs = std::filesystem;

class AudioBuildTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_Quit();
    }
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("velmora-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path write(const std::string& name, const std::string& text) {
        auto path = folder_ / name;
        std::ofstream(path) << text;
        return path;
    }

    // Left channel as SDL_mixer decodes it, at 44.1 kHz.
    static std::vector<float> decode(const fs::path& file) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        EXPECT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
        std::vector<float> left;
        if (chunk) {
            const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
            for (size_t i = 0; i + 1 < chunk->alen / sizeof(float); i += 2) {
                left.push_back(samples[i]);
            }
            Mix_FreeChunk(chunk);
        }
        return left;
    }

    fs::path folder_;
};

float peak(const std::vector<float>& samples) {
    float result = 0.0f;
    for (float s : samples) {
        result = std::max(result, std::abs(s));
    }
    return result;
}

double meanStep(const std::vector<float>& samples) {
    double sum = 0.0;
    for (size_t i = 1; i < samples.size(); ++i) {
        sum += std::abs(samples[i] - samples[i - 1]);
    }
    return sum / static_cast<double>(samples.size() - 1);
}

nlohmann::json readSource(const fs::path& path) {
    std::ifstream file(path);
    return nlohmann::json::parse(file, nullptr, true, true);
}

TEST_F(AudioBuildTest, EffectDecodesToItsExactLengthAndPeak) {
    auto recipe = write("blip.json", R"({"duration": 0.3, "peak": 0.5, "layers": [
        {"type": "tone", "freq": "A4", "env": {"attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.1}}]})");
    auto out = folder_ / "blip.mp3";
    ASSERT_EQ(buildSound(recipe, out), "");
    auto samples = decode(out);
    // The gapless header removes the encoder's delay and padding: not one sample more or less.
    EXPECT_EQ(samples.size(), 13230u);
    EXPECT_NEAR(peak(samples), 0.5f, 0.05f);
    EXPECT_LT(std::abs(samples.front()), 0.01f);
    EXPECT_LT(std::abs(samples.back()), 0.01f);
}

TEST_F(AudioBuildTest, EveryLoopOfTheGameJoinsItsEndToItsStart) {
    int loops = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VELMORA_AUDIO_SOURCES) / "sounds")) {
        SoundRecipe recipe = parseSoundRecipe(readSource(entry.path()));
        if (!recipe.loop) {
            continue;
        }
        ++loops;
        auto out = folder_ / (entry.path().stem().string() + ".mp3");
        ASSERT_EQ(buildSound(entry.path(), out), "") << entry.path();
        auto samples = decode(out);
        ASSERT_EQ(samples.size(), static_cast<size_t>(recipe.duration * 44100)) << entry.path();
        // Played looping, the step from the last sample to the first is no bigger than the
        // ordinary steps between neighbours inside the sound.
        EXPECT_LE(std::abs(samples.back() - samples.front()), meanStep(samples)) << entry.path();
    }
    EXPECT_GE(loops, 7);
}

// The loop join on its own, where the short dip of the finished sound cannot hide a fault: a tone
// whose loop is not a whole number of its periods, and unrelated noise at the two ends.
TEST(CrossfadeLoop, JoinsEndToStartWithoutAStepOrABump) {
    constexpr size_t loop = 22087; // 0.5 s and a bit: 220.3 periods of 440 Hz
    constexpr size_t overlap = 4410;
    AudioBuffer tone;
    tone.resize(loop + overlap);
    for (size_t i = 0; i < tone.frames(); ++i) {
        tone.samples[i] = static_cast<float>(0.8 * std::sin(2.0 * kPi * 440.0 * i / 44100.0));
    }
    crossfadeLoop(tone, loop, overlap);
    ASSERT_EQ(tone.frames(), loop);
    double largestStep = 0.8 * 2.0 * kPi * 440.0 / 44100.0;
    EXPECT_LE(std::abs(tone.samples.back() - tone.samples.front()), largestStep * 1.05);
    // Alike ends add in amplitude: a fade that assumed unrelated ones would swell by up to 3 dB.
    EXPECT_LE(peakOf(tone), 0.8f * 1.05f);

    AudioBuffer noise;
    noise.resize(loop + overlap);
    Noise source(7);
    for (float& sample : noise.samples) {
        sample = static_cast<float>(0.5 * source.next());
    }
    crossfadeLoop(noise, loop, overlap);
    auto rms = [&noise](size_t from, size_t to) {
        double energy = 0.0;
        for (size_t i = from; i < to; ++i) {
            energy += noise.samples[i] * noise.samples[i];
        }
        return std::sqrt(energy / static_cast<double>(to - from));
    };
    // Unrelated ends add in power: a linear fade would dip by 3 dB in the middle of the overlap.
    EXPECT_NEAR(rms(overlap / 2 - 500, overlap / 2 + 500) / rms(overlap, loop), 1.0, 0.12);
    EXPECT_LE(std::abs(noise.samples.back() - noise.samples.front()), 1.0f); // a noise step, not more
}

TEST_F(AudioBuildTest, MusicFoldsWhatRingsPastTheEndOntoTheStart) {
    // One long note on the last beat: its release and the room ring on past the end of the
    // tune and must be heard at the start, before the tune's first (and only) note.
    auto score = parseMusicScore(nlohmann::json::parse(R"({"tempo": 120, "bars": 1, "peak": 0.7,
        "instruments": {"bell": {"type": "fm", "env": {"attack": 0.01, "decay": 0.5, "sustain": 0.5, "release": 1.0}}},
        "tracks": [{"instrument": "bell", "humanize": 0, "notes": "r:3 C5:1"}]})"));
    AudioBuffer buffer = renderMusic(score);
    ASSERT_EQ(buffer.frames(), 88200u);
    ASSERT_EQ(buffer.channels, 2);
    double startEnergy = 0.0;
    for (size_t i = 2000; i < 10000; ++i) {
        startEnergy += buffer.at(i, 0) * buffer.at(i, 0);
    }
    EXPECT_GT(startEnergy, 1.0);
    // The join itself: last frame to first is an ordinary step.
    EXPECT_LT(std::abs(buffer.at(0, 0) - buffer.at(buffer.frames() - 1, 0)), 0.01);
}

TEST_F(AudioBuildTest, TheGamesTunesAreLongLoopsAtASafeLevel) {
    for (const char* name : {"menu.json", "gameplay.json"}) {
        auto source = fs::path(VELMORA_AUDIO_SOURCES) / "music" / name;
        auto out = folder_ / (std::string(name) + ".mp3");
        ASSERT_EQ(buildMusic(source, out), "") << name;
        auto samples = decode(out);
        EXPECT_GE(samples.size(), 30u * 44100u) << name;
        EXPECT_LT(peak(samples), 0.8f) << name;
        EXPECT_GT(peak(samples), 0.5f) << name;
        EXPECT_LE(std::abs(samples.back() - samples.front()), 2.0 * meanStep(samples)) << name;
    }
}

TEST_F(AudioBuildTest, BadSourcesAreNamedAndLeaveNothingBehind) {
    struct Case {
        const char* kind;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"sound", R"({"duration": 0.3, "layers": [{"wave": "sqare", "freq": 440}]})",
         "layers[0].wave must be one of"},
        {"sound", R"({"duration": 0.3, "layers": [{"freq": "H4"}]})", "\"H4\" is not a note name"},
        {"sound", R"({"duration": 0.3, "layers": [{"freq": 440, "gian": 1}]})", "unknown key \"gian\""},
        {"sound", R"({"duration": 0.3, "layers": [)", "is not valid JSON"},
        {"sound", R"({"layers": [{"freq": 440}]})", "\"duration\" is missing"},
        {"sound", R"({"duration": 0.3, "layers": [{"freq": 440, "gain": "loud"}]})", "gain must be a number"},
        {"music", R"({"tempo": 100, "bars": 2, "instruments": {"p": {"type": "fm"}},
                      "tracks": [{"instrument": "p", "notes": "C5:1 D5:2 | E5:1"}]})",
         "bar line after beat 3 is not at the end of a bar"},
        {"music", R"({"tempo": 100, "bars": 2, "instruments": {"p": {"type": "fm"}},
                      "tracks": [{"instrument": "p", "notes": "C5:1 D5:1 E5:1"}]})",
         "lasts 3 beats, which does not divide the 8 beats"},
        {"music", R"({"tempo": 100, "bars": 1, "instruments": {"p": {"type": "fm"}},
                      "tracks": [{"instrument": "q", "notes": "C5:4"}]})",
         "no instrument called \"q\""},
        {"music", R"({"tempo": 100, "bars": 2, "instruments": {"p": {"type": "fm"}},
                      "tracks": [{"instrument": "p", "chords": "C:4 Xm:4"}]})",
         "\"Xm\" is not a chord"},
    };
    for (const auto& c : cases) {
        auto source = write("bad.json", c.text);
        auto out = folder_ / "bad.mp3";
        std::string error =
            std::string(c.kind) == "sound" ? buildSound(source, out) : buildMusic(source, out);
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(out)) << c.text;
    }
    EXPECT_NE(buildSound(folder_ / "missing.json", folder_ / "x.mp3").find("cannot be read"),
              std::string::npos);
    EXPECT_NE(buildVoice("  ", folder_ / "x.mp3"), "");
    EXPECT_FALSE(fs::exists(folder_ / "x.mp3"));
}

TEST_F(AudioBuildTest, BuildsOnManyThreadsAtOnceGiveTheSameFiles) {
    auto recipe = fs::path(VELMORA_AUDIO_SOURCES) / "sounds" / "magic.json";
    ASSERT_EQ(buildSound(recipe, folder_ / "alone.mp3"), "");
    std::vector<std::thread> threads;
    std::vector<std::string> errors(6);
    for (size_t i = 0; i < errors.size(); ++i) {
        threads.emplace_back([&, i] {
            errors[i] = i % 2 ? buildVoice("Wow, lovely!", folder_ / ("voice" + std::to_string(i) + ".mp3"))
                              : buildSound(recipe, folder_ / ("sound" + std::to_string(i) + ".mp3"));
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    auto bytes = [](const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    };
    for (size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i], "");
    }
    for (size_t i = 0; i < errors.size(); i += 2) {
        EXPECT_EQ(bytes(folder_ / ("sound" + std::to_string(i) + ".mp3")), bytes(folder_ / "alone.mp3"));
    }
    // Speech is not byte for byte the same each time (the synthesiser's flutter runs on from one
    // text to the next), but every voice must be whole.
    for (size_t i = 1; i < errors.size(); i += 2) {
        auto voice = decode(folder_ / ("voice" + std::to_string(i) + ".mp3"));
        EXPECT_GT(voice.size(), 44100u / 4);
        EXPECT_LT(voice.size(), 44100u * 3);
        EXPECT_GT(peak(voice), 0.5f);
    }
}

} // namespace
} // namespace velmora::tools
