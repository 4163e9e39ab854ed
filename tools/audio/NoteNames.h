// Pitches and chords written the way a musician writes them ("F#4", "Bb3", "Am7"), turned into
// MIDI note numbers and frequencies for the synthesisers.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora::tools {

// MIDI number of a note name such as "C4" (60), "F#5", "Bb3"; nothing if it is not one.
std::optional<int> noteNumber(const std::string& name);

// Semitones from C of a pitch class such as "C", "F#", "Bb"; nothing if it is not one.
std::optional<int> pitchClass(const std::string& name);

// Equal temperament, A4 = 440 Hz.
double noteFrequency(double midi);

struct ChordSymbol {
    int root = 0;               // pitch class of the root, 0 = C
    std::vector<int> intervals; // semitones above the root, starting with 0
};

// A chord symbol: root then quality, e.g. "C", "Am", "G7", "Fmaj7", "Dm7", "Csus2", "Cadd9",
// "Bdim", "Eaug", "Csus4", "Am9"; nothing if it is not one.
std::optional<ChordSymbol> chordSymbol(const std::string& text);

} // namespace velmora::tools
