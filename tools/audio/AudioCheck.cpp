// velmora-audio-check: a development aid for the sounds. It makes single files with the audio
// library and reports what SDL_mixer decodes from MP3 files: length, peak, loudness, DC offset
// and how well the last sample meets the first (for loops), so sounds can be checked by numbers.
//
//   velmora-audio-check sound  RECIPE.json OUT.mp3
//   velmora-audio-check music  TUNE.json   OUT.mp3
//   velmora-audio-check voice  "TEXT"      OUT.mp3
//   velmora-audio-check inspect FILE.mp3...
#include "AudioBuild.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Loads the file twice, as a chunk whose samples can be measured and as music for its duration,
// and prints one line of figures. Returns 1 if the chunk cannot be decoded and 0 otherwise, so
// main can add the results up. The audio device must be open first, since the mixer converts the
// chunk to the device's format.
int inspect(const char* path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path);
    if (!chunk) {
        std::printf("%s: cannot be decoded: %s\n", path, Mix_GetError());
        return 1;
    }
    // Samples are taken as interleaved stereo floats, left at even places and right at odd,
    // matching the format main asks for.
    const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
    size_t count = chunk->alen / sizeof(float);
    size_t frames = count / 2;
    double peak = 0.0;
    double sum[2] = {0.0, 0.0};
    double energy = 0.0;
    double stepSum = 0.0;
    double stepMax = 0.0;
    for (size_t i = 0; i < count; ++i) {
        peak = std::max(peak, static_cast<double>(std::abs(samples[i])));
        sum[i % 2] += samples[i];
        energy += samples[i] * samples[i];
        // The sample two places back is the one before on the same channel; the direct neighbour
        // belongs to the other side.
        if (i >= 2) {
            double step = std::abs(samples[i] - samples[i - 2]);
            stepSum += step;
            stepMax = std::max(stepMax, step);
        }
    }
    // The seam is the jump from the last frame back to the first, on whichever channel it is
    // larger. It is read beside the other steps: 0.02 is lost in a sound whose mean step is 0.03
    // but stands out where the largest step is 0.001.
    double seam = 0.0;
    if (frames > 1) {
        for (int c = 0; c < 2; ++c) {
            seam = std::max(seam, static_cast<double>(std::abs(samples[c] - samples[(frames - 1) * 2 + c])));
        }
    }
    // The variable only has to be set, even to nothing, to print six left-channel samples from
    // each end.
    if (frames > 8 && std::getenv("VELMORA_AUDIO_EDGES")) {
        std::printf("  first:");
        for (size_t i = 0; i < 6; ++i) {
            std::printf(" %+.4f", samples[i * 2]);
        }
        std::printf("\n  last: ");
        for (size_t i = frames - 6; i < frames; ++i) {
            std::printf(" %+.4f", samples[i * 2]);
        }
        std::printf("\n");
    }
    // A failed music load shows as -1 s and does not count as a failure.
    Mix_Music* music = Mix_LoadMUS(path);
    double musicSeconds = music ? Mix_MusicDuration(music) : -1.0;
    std::printf("%s: %.3f s (music %.3f s), peak %.3f, rms %.4f, dc %+.5f %+.5f, first %+.4f last %+.4f, "
                "seam step %.4f (mean step %.4f, max %.4f)\n",
                path, frames / 44100.0, musicSeconds, peak, std::sqrt(energy / std::max<size_t>(count, 1)),
                sum[0] / std::max<size_t>(frames, 1), sum[1] / std::max<size_t>(frames, 1),
                frames ? samples[0] : 0.0f, frames ? samples[(frames - 1) * 2] : 0.0f, seam,
                stepSum / std::max<size_t>(count, 1), stepMax);
    if (music) {
        Mix_FreeMusic(music);
    }
    Mix_FreeChunk(chunk);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s sound|music|voice SOURCE OUT.mp3 | inspect FILE.mp3...\n", argv[0]);
        return 2;
    }
    std::string mode = argv[1];
    if (mode != "inspect") {
        if (argc != 4) {
            std::fprintf(stderr, "%s needs a source and an output\n", mode.c_str());
            return 2;
        }
        // An unknown mode becomes an error text like a failed build and exits with 1; 2 is kept
        // for a wrong number of arguments.
        std::string error = mode == "sound"   ? velmora::tools::buildSound(argv[2], argv[3])
                            : mode == "music" ? velmora::tools::buildMusic(argv[2], argv[3])
                            : mode == "voice" ? velmora::tools::buildVoice(argv[2], argv[3])
                                              : "unknown mode " + mode;
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "no audio: %s\n", SDL_GetError());
        return 1;
    }
    Mix_Init(MIX_INIT_MP3);
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        failures += inspect(argv[i]);
    }
    Mix_CloseAudio();
    SDL_Quit();
    return failures ? 1 : 0;
}
