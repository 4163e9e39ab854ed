// A tune written as text: tempo, key, instruments (FM, additive, plucked string, drum) and tracks
// of notes, chord progressions played through patterns, and drum hits. Rendered to 44.1 kHz
// stereo as one seamless loop: the tune ends on a bar line and every tail that rings past the
// end (releases, the room) is folded back onto the start. The JSON form is in README.md.
#pragma once

#include "AudioBuffer.h"
#include "SignalBlocks.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace velmora::tools {

struct Instrument {
    enum class Type { Fm, Additive, Pluck, Drum } type = Type::Additive;
    Adsr envelope{0.01, 0.3, 0.6, 0.4};
    double gain = 1.0;
    double lowpass = 0.0; // Hz, 0 = open
    double detune = 0.0;  // cents between two voices spread left and right, 0 = one voice
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0; // fraction of the frequency
    // fm
    double ratio = 1.0;
    double index = 1.0;
    double indexDecay = 0.5; // seconds for the brightness to fall to a third
    // additive
    std::vector<double> partials{1.0};
    double partialDecay = 0.0; // how much faster each higher partial fades, per second
    // pluck
    double decay = 1.5;      // seconds to fade to a thousandth
    double brightness = 0.5; // 0..1
    // drum
    double tone = 0.0; // Hz of the body, 0 = none
    double toneTo = 0.0;
    double toneTime = 0.05;
    double noise = 0.0; // level of the noise part
    FilterType noiseFilter = FilterType::Highpass;
    double noiseFreq = 6000.0;
};

struct ScoreNote {
    double beat = 0.0;  // start, in beats from the start of the tune
    double beats = 1.0; // held for
    double midi = 60.0; // pitch (drums ignore it)
    double velocity = 1.0;
};

struct ScoreTrack {
    std::string name;
    std::string instrument;
    double gain = 1.0;
    double pan = 0.0;      // -1 left .. 1 right
    double reverb = 0.3;   // send to the room
    double humanize = 0.0; // seconds of random timing
    std::vector<ScoreNote> notes;
};

struct MusicScore {
    double tempo = 100.0; // beats a minute
    int beatsPerBar = 4;
    int bars = 16;
    double peak = 0.7;
    double roomSize = 0.6;
    double roomDamping = 0.5;
    double roomLevel = 1.0;
    std::map<std::string, Instrument> instruments;
    std::vector<ScoreTrack> tracks;

    double beatsTotal() const { return static_cast<double>(beatsPerBar) * bars; }
    double seconds() const { return beatsTotal() * 60.0 / tempo; }
};

// Throws SourceError naming the track, token or field that is wrong.
MusicScore parseMusicScore(const nlohmann::json& json);

AudioBuffer renderMusic(const MusicScore& score);

} // namespace velmora::tools
