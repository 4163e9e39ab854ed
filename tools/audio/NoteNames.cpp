/*
 * Parses note and chord text by peeling off a letter with its accidentals, then judging what is
 * left. The shared helper returns a raw semitone that may fall outside 0..11; pitch classes and
 * chord roots wrap it, while note numbers keep it so that accidentals can cross an octave. Text
 * that does not fit exactly gives an empty result.
 */
#include "NoteNames.h"

#include <cmath>
#include <map>

namespace velmora::tools {

namespace {

// Reads a letter and any sharps or flats from the start of text; the count of characters used
// goes to length.
std::optional<int> leadingPitchClass(const std::string& text, size_t& length) {
    static const int letters[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (text.empty()) {
        return std::nullopt;
    }
    char letter = text[0];
    if (letter >= 'a' && letter <= 'g') {
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    if (letter < 'A' || letter > 'G') {
        return std::nullopt;
    }
    int semitone = letters[letter - 'A'];
    length = 1;
    // Accidentals are taken greedily, so the chord "Bb5" is B flat with quality "5", not B with
    // "b5". A leading lower-case b is still the note.
    while (length < text.size() && (text[length] == '#' || text[length] == 'b')) {
        semitone += text[length] == '#' ? 1 : -1;
        ++length;
    }
    return semitone;
}

} // namespace

std::optional<int> pitchClass(const std::string& name) {
    size_t length = 0;
    auto semitone = leadingPitchClass(name, length);
    if (!semitone || length != name.size()) {
        return std::nullopt;
    }
    // The remainder of a negative number is negative in C++, hence the second step: Cb gives -1,
    // then 11.
    return ((*semitone % 12) + 12) % 12;
}

std::optional<int> noteNumber(const std::string& name) {
    size_t length = 0;
    auto semitone = leadingPitchClass(name, length);
    if (!semitone || length >= name.size()) {
        return std::nullopt;
    }
    std::string octaveText = name.substr(length);
    bool negative = octaveText[0] == '-';
    if (negative) {
        octaveText.erase(0, 1);
    }
    if (octaveText.empty() || octaveText.size() > 1 || octaveText[0] < '0' || octaveText[0] > '9') {
        return std::nullopt;
    }
    int octave = (octaveText[0] - '0') * (negative ? -1 : 1);
    // The unwrapped semitone lands in the right octave: Cb4 is 5 * 12 - 1 = 59, the same key as
    // B3.
    int midi = (octave + 1) * 12 + *semitone;
    if (midi < 0 || midi > 127) {
        return std::nullopt;
    }
    return midi;
}

double noteFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

std::optional<ChordSymbol> chordSymbol(const std::string& text) {
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"9", {0, 4, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},
        {"5", {0, 7}},
    };
    size_t length = 0;
    auto root = leadingPitchClass(text, length);
    if (!root) {
        return std::nullopt;
    }
    // An empty remainder is a valid key, so a bare root such as "C" becomes a major triad.
    auto quality = qualities.find(text.substr(length));
    if (quality == qualities.end()) {
        return std::nullopt;
    }
    return ChordSymbol{((*root % 12) + 12) % 12, quality->second};
}

} // namespace velmora::tools
