// A sound effect as a recipe: layers of tones, chords and noise, each with its envelope, pitch
// sweep, wobble and filter, optionally repeated (ticks, bubbles, sparkles), mixed, given an echo
// and finished. The JSON form is described in README.md beside this file.
#pragma once

#include "AudioBuffer.h"
#include "SignalBlocks.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace velmora::tools {

struct FilterSpec {
    FilterType type = FilterType::Lowpass;
    double frequency = 1000.0;
    double to = 0.0; // swept to over the layer, 0 = no sweep
    double q = 0.707;
    bool gentle = false; // one pole instead of a biquad
};

struct Wobble {
    double rate = 0.0;  // Hz
    double depth = 0.0; // vibrato: fraction of the frequency; tremolo: fraction of the level
};

struct RepeatSpec {
    int count = 1;
    double every = 0.1;       // seconds between starts
    double pitch = 1.0;       // frequency ratio from one repeat to the next
    double fade = 1.0;        // level ratio from one repeat to the next
    double jitter = 0.0;      // random shift of each start, seconds
    double pitchJitter = 0.0; // random frequency spread, as a fraction
};

struct SoundLayer {
    enum class Type { Tone, Chord, Noise } type = Type::Tone;
    Wave wave = Wave::Sine;
    std::vector<double> frequencies;                 // one for a tone, several for a chord
    std::vector<std::pair<double, double>> partials; // (frequency ratio, level); {1, 1} by default
    double sweepTo = 0.0;                            // ratio the pitch ends at, 0 = no sweep
    double sweepTime = 0.0;                          // seconds, 0 = the whole layer
    double strum = 0.0;                              // chord: seconds between its notes
    double fmRatio = 0.0;                            // 0 = no frequency modulation
    double fmIndex = 0.0;
    bool pink = false;
    double start = 0.0;
    double length = -1.0; // seconds, -1 = to the end of the sound
    double gain = 1.0;
    std::optional<Adsr> envelope;
    Wobble vibrato;
    Wobble tremolo;
    std::optional<FilterSpec> filter;
    RepeatSpec repeat;
};

struct EchoSpec {
    double delay = 0.0; // seconds, 0 = no echo
    double feedback = 0.3;
    double mix = 0.3;
};

struct SoundRecipe {
    double duration = 0.3;
    bool loop = false;
    double crossfade = 0.0; // loops: seconds the end overlaps the start
    double peak = 0.5;
    unsigned seed = 1;
    std::vector<SoundLayer> layers;
    std::optional<FilterSpec> filter;
    EchoSpec echo;
};

// Throws SourceError naming the field that is wrong.
SoundRecipe parseSoundRecipe(const nlohmann::json& json);

// Mono, 44.1 kHz, finished (no DC, normalised, loop ends joined or edges faded).
AudioBuffer renderSound(const SoundRecipe& recipe);

} // namespace velmora::tools
