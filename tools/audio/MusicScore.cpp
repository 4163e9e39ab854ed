/*
 * Turns a tune written as JSON into a stereo loop. Parsing reads tempo, bars and instruments
 * first, then each track, whose line of notes, chords or hits becomes a list of ScoreNotes in
 * beats, repeated to fill its bars. Rendering makes each note in mono, then pans it into a dry mix
 * and a reverb send that both run some seconds past the loop's end. That overhang is folded back
 * onto the start before the level and edges are finished. Mistakes in the tune throw SourceError.
 */
#include "MusicScore.h"

#include "JsonFields.h"
#include "NoteNames.h"
#include "Reverb.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace velmora::tools {

namespace {

constexpr int kRate = 44100;
// Room past the loop's end for notes still ringing, 220500 frames at this rate; renderMusic drops
// whatever a note has left beyond it.
constexpr double kTailSeconds = 5.0;
constexpr double kJoinDip = 0.004;

std::vector<std::string> words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> result;
    std::string word;
    while (stream >> word) {
        result.push_back(word);
    }
    return result;
}

// Keeps empty parts, so "E5:" gives "E5" and "", and parsePositive then refuses the empty length.
// The result has at least one part, so parts[0] can be read unchecked.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// The whole text must be used up, so "1.5x" fails although std::stod would read 1.5 from it. What
// stod throws is swallowed, because every failure ends in the one message below.
double parsePositive(const std::string& text, const std::string& place, double max) {
    try {
        size_t used = 0;
        double value = std::stod(text, &used);
        if (used == text.size() && value > 0.0 && value <= max) {
            return value;
        }
    } catch (const std::exception&) {
    }
    throw SourceError(place + ": \"" + text + "\" is not a number above 0 and at most " +
                      std::to_string(static_cast<int>(max)));
}

std::string beatText(double beat) {
    std::ostringstream text;
    text << beat;
    return text.str();
}

// Bar lines in note and chord strings are checked, so a note of the wrong length is reported
// where it is instead of shifting everything after it.
void checkBarLine(double beat, int beatsPerBar, const std::string& place) {
    // Adding up fractions of a beat can land a hair to either side of the bar. With 4 beats a bar,
    // 8.0000001 leaves almost 0 and 7.9999999 leaves almost 4, so both ends of the range count as
    // on the line.
    double inBar = std::fmod(beat, beatsPerBar);
    if (std::abs(inBar) > 1e-6 && std::abs(inBar - beatsPerBar) > 1e-6) {
        throw SourceError(place + ": the bar line after beat " + beatText(beat) +
                          " is not at the end of a bar (" + beatText(inBar) + " beats into it)");
    }
}

// Reads the fields every type shares, then only those of the chosen type. Since finish() rejects
// keys no look-up asked for, a field of another type, say "ratio" on a pluck, is reported. Without
// "env" or "partials" the values Instrument starts with stay.
Instrument parseInstrument(const nlohmann::json& json, const std::string& where) {
    JsonFields fields(json, where);
    Instrument instrument;
    std::string type = fields.choice("type", "additive", {"fm", "additive", "pluck", "drum"});
    instrument.type = type == "fm"         ? Instrument::Type::Fm
                      : type == "additive" ? Instrument::Type::Additive
                      : type == "pluck"    ? Instrument::Type::Pluck
                                           : Instrument::Type::Drum;
    if (const auto* env = fields.find("env")) {
        JsonFields envFields(*env, fields.place("env"));
        instrument.envelope.attack = envFields.number("attack", 0.01, 0.0, 10.0);
        instrument.envelope.decay = envFields.number("decay", 0.3, 0.0, 20.0);
        instrument.envelope.sustain = envFields.number("sustain", 0.6, 0.0, 1.0);
        instrument.envelope.release = envFields.number("release", 0.4, 0.0, 10.0);
        envFields.finish();
    }
    instrument.gain = fields.number("gain", 1.0, 0.0, 4.0);
    // The default of 0 lies below the allowed range and means no filter; renderNote tests for a
    // value above 0.
    instrument.lowpass = fields.number("lowpass", 0.0, 50.0, 20000.0);
    instrument.detune = fields.number("detune", 0.0, 0.0, 50.0);
    if (const auto* vibrato = fields.find("vibrato")) {
        JsonFields vibratoFields(*vibrato, fields.place("vibrato"));
        instrument.vibratoRate = vibratoFields.requiredNumber("rate", 0.1, 20.0);
        instrument.vibratoDepth = vibratoFields.requiredNumber("depth", 0.0, 0.05);
        vibratoFields.finish();
    }
    switch (instrument.type) {
    case Instrument::Type::Fm:
        instrument.ratio = fields.number("ratio", 1.0, 0.1, 16.0);
        instrument.index = fields.number("index", 1.0, 0.0, 10.0);
        instrument.indexDecay = fields.number("indexDecay", 0.5, 0.01, 20.0);
        break;
    case Instrument::Type::Additive:
        if (const auto* partials = fields.find("partials")) {
            if (!partials->is_array() || partials->empty()) {
                throw SourceError(fields.place("partials") +
                                  " must be a list of levels of harmonics 1, 2, 3...");
            }
            instrument.partials.clear();
            for (size_t i = 0; i < partials->size(); ++i) {
                instrument.partials.push_back(numberIn(
                    (*partials)[i], fields.place("partials") + "[" + std::to_string(i) + "]", 0.0, 1.0));
            }
        }
        instrument.partialDecay = fields.number("partialDecay", 0.0, 0.0, 50.0);
        break;
    case Instrument::Type::Pluck:
        instrument.decay = fields.number("decay", 1.5, 0.05, 10.0);
        instrument.brightness = fields.number("brightness", 0.5, 0.0, 1.0);
        break;
    case Instrument::Type::Drum:
        // A missing tone is 0, which turns the pitched part off. toneTo falls back to tone, so a
        // drum without it holds one pitch. With neither tone nor noise the drum would be silent,
        // hence the check below.
        instrument.tone = fields.number("tone", 0.0, 20.0, 5000.0);
        instrument.toneTo = fields.number("toneTo", instrument.tone, 20.0, 5000.0);
        instrument.toneTime = fields.number("toneTime", 0.05, 0.001, 2.0);
        instrument.noise = fields.number("noise", 0.0, 0.0, 2.0);
        parseFilterType(fields.choice("noiseFilter", "highpass", {"lowpass", "highpass", "bandpass"}),
                        instrument.noiseFilter);
        instrument.noiseFreq = fields.number("noiseFreq", 6000.0, 50.0, 18000.0);
        if (instrument.tone <= 0.0 && instrument.noise <= 0.0) {
            throw SourceError(where + ": a drum needs a \"tone\" or some \"noise\"");
        }
        break;
    }
    fields.finish();
    return instrument;
}

// Notes written as "E5:1", "E5:1.5:0.8", "C5+E5+G5:2" or "r:1" (a rest); a missing length repeats
// the one before. Returns the notes and sets `length` to the beats they take.
std::vector<ScoreNote> parseNoteLine(const std::string& text, int transpose, int beatsPerBar,
                                     const std::string& place, double& length) {
    std::vector<ScoreNote> notes;
    double beat = 0.0;
    // The length carries over from token to token, rests included, while velocity returns to 1
    // when not given. "E5:1.5 r G5" puts E5 at beat 0, a rest at 1.5 and G5 at 3, and the line is
    // 4.5 beats long.
    double beats = 1.0;
    for (const auto& token : words(text)) {
        if (token == "|") {
            checkBarLine(beat, beatsPerBar, place);
            continue;
        }
        auto parts = split(token, ':');
        std::string tokenPlace = place + " at beat " + beatText(beat) + " (\"" + token + "\")";
        if (parts.size() > 3) {
            throw SourceError(tokenPlace + ": a note is pitch:beats:velocity");
        }
        if (parts.size() > 1) {
            beats = parsePositive(parts[1], tokenPlace, 64.0);
        }
        double velocity = parts.size() > 2 ? parsePositive(parts[2], tokenPlace, 1.0) : 1.0;
        if (parts[0] != "r") {
            for (const auto& pitch : split(parts[0], '+')) {
                auto midi = noteNumber(pitch);
                if (!midi) {
                    throw SourceError(
                        tokenPlace + ": \"" + pitch +
                        "\" is not a note name (like \"E5\", \"F#4\", \"Bb3\") or r for a rest");
                }
                notes.push_back({beat, beats, static_cast<double>(*midi + transpose), velocity});
            }
        }
        beat += beats;
    }
    length = beat;
    return notes;
}

// The pitch of pitch class `semitone` nearest to `center`.
int nearest(int semitone, int center) {
    // The added 12 keeps the remainder positive when semitone is above center. Around 64, pitch
    // class 0 is 4 below and gives 60, while 9 is 7 below at 57 and so moves up to 69. The result
    // lies from 6 below to 5 above the center.
    int pitch = center - ((center - semitone) % 12 + 12) % 12; // at or below center
    return center - pitch > 6 ? pitch + 12 : pitch;
}

// A chord progression ("C:4 G:4 | Am:4 F:4") played through a pattern of steps: "*" the whole
// chord voiced around the centre note, "1" "3" "5" "7" its tones from the root nearest the
// centre, "8" "10" "12" the same an octave up, "-" holds the note before, "." rests.
std::vector<ScoreNote> parseChordLine(const std::string& chords, const std::string& patternText, double step,
                                      int center, int transpose, int beatsPerBar, const std::string& place,
                                      double& length) {
    auto pattern = words(patternText);
    if (pattern.empty()) {
        throw SourceError(place + ": the pattern is empty");
    }
    // Steps are checked before a chord is read, so the std::stoi in tone only meets digits.
    for (const auto& token : pattern) {
        static const char* known[] = {"*", "1", "3", "5", "7", "8", "10", "12", "-", "."};
        if (std::find(std::begin(known), std::end(known), token) == std::end(known)) {
            throw SourceError(place + ": pattern step \"" + token +
                              "\" is none of * 1 3 5 7 8 10 12 - (hold) . (rest)");
        }
    }
    std::vector<ScoreNote> notes;
    double beat = 0.0;
    double beats = beatsPerBar;
    for (const auto& token : words(chords)) {
        if (token == "|") {
            checkBarLine(beat, beatsPerBar, place);
            continue;
        }
        auto parts = split(token, ':');
        std::string tokenPlace = place + " at beat " + beatText(beat) + " (\"" + token + "\")";
        if (parts.size() > 2) {
            throw SourceError(tokenPlace + ": a chord is symbol:beats");
        }
        if (parts.size() == 2) {
            beats = parsePositive(parts[1], tokenPlace, 64.0);
        }
        auto chord = chordSymbol(parts[0]);
        if (!chord) {
            throw SourceError(tokenPlace + ": \"" + parts[0] +
                              "\" is not a chord (like C, Am, G7, Fmaj7, Dm7, Csus2, Cadd9)");
        }
        // The transposition is added after voicing, so chords are placed around the center as
        // written and then move together, keeping their shape in every key.
        int root = nearest(chord->root, center) + transpose;
        // Gives the pitches of one step. For "*" each tone goes on its own to the octave nearest
        // the center, which keeps successive chords close: root 7 with intervals 0, 4 and 7 around
        // 64 becomes 67, 59 and 62. Numbered steps instead stack intervals on the one root.
        auto tone = [&](const std::string& step) -> std::vector<double> {
            if (step == "*") {
                std::vector<double> voiced;
                for (int interval : chord->intervals) {
                    voiced.push_back(nearest((chord->root + interval) % 12, center) + transpose);
                }
                return voiced;
            }
            int number = std::stoi(step);
            int octave = number >= 8 ? 12 : 0;
            // Steps 8, 10 and 12 become degrees 1, 3 and 5 with an octave added. The index is a
            // place in the chord's interval list, so "3" means its second tone whatever interval
            // that is. A chord with no fourth tone answers "7" with the octave of its root.
            int degree = (number > 7 ? number - 7 : number);
            size_t index = degree == 1 ? 0 : degree == 3 ? 1 : degree == 5 ? 2 : 3;
            int interval = index < chord->intervals.size() ? chord->intervals[index] : 12;
            return {static_cast<double>(root + interval + octave)};
        };
        // Steps run from the start of each chord and stop at its end.
        size_t steps = static_cast<size_t>(std::floor(beats / step + 1e-6));
        // A pattern shorter than the chord starts again, and a longer one is cut off. With 4 beats
        // and a step of 0.5 there are 8 steps, so a pattern of 3 runs twice and then gives its
        // first two steps.
        for (size_t s = 0; s < steps; ++s) {
            const auto& token = pattern[s % pattern.size()];
            if (token == "-" || token == ".") {
                continue;
            }
            // Counts the holds after this step, wrapping round the pattern but not past the chord.
            // With step 1 over 4 beats, "1 - 5 ." gives the root for 2 beats and the fifth for 1.
            // A hold that opens a chord has nothing to hold and stays silent.
            size_t held = 1;
            while (s + held < steps && pattern[(s + held) % pattern.size()] == "-") {
                ++held;
            }
            double velocity = s == 0 ? 1.0 : 0.82;
            for (double midi : tone(token)) {
                notes.push_back({beat + s * step, held * step, midi, velocity});
            }
        }
        beat += beats;
    }
    length = beat;
    return notes;
}

// Drum hits, one character a step: "X" accent, "x" hit, "o" soft hit, "." rest (spaces and bar
// lines are only for reading).
std::vector<ScoreNote> parseHitLine(const std::string& text, double step, const std::string& place,
                                    double& length) {
    std::vector<ScoreNote> notes;
    double beat = 0.0;
    for (char c : text) {
        if (c == ' ' || c == '|') {
            continue;
        }
        if (c == 'X' || c == 'x' || c == 'o') {
            // Pitch 60 is a neutral value: the drum branch of renderNote does not use the
            // frequency, and renderMusic's pitch-dependent pan comes to 0 there.
            notes.push_back({beat, step, 60.0, c == 'X' ? 1.0 : c == 'x' ? 0.8 : 0.5});
        } else if (c != '.') {
            throw SourceError(place + ": '" + std::string(1, c) + "' is not a hit (X x o) or a rest (.)");
        }
        beat += step;
    }
    length = beat;
    return notes;
}

// A line of notes, chords or hits: one string, or a list of strings (say one a phrase) read as
// one after the other.
std::string lineText(JsonFields& fields, const char* key) {
    const auto* value = fields.find(key);
    if (value && value->is_string()) {
        return value->get<std::string>();
    }
    if (value && value->is_array()) {
        std::string joined;
        for (const auto& part : *value) {
            if (!part.is_string()) {
                throw SourceError(fields.place(key) + " must hold only strings (got " + part.dump() + ")");
            }
            // The space keeps the last token of one string from joining the first of the next;
            // parseHitLine skips it.
            joined += part.get<std::string>() + " ";
        }
        return joined;
    }
    throw SourceError(fields.place(key) + " must be a string or a list of strings");
}

int keyShift(const std::string& key) {
    auto semitone = pitchClass(key);
    if (!semitone) {
        throw SourceError("\"key\": \"" + key + "\" is not a key (like C, G, F, Bb, D)");
    }
    // Takes the shorter way round, so a high key does not lift the tune by most of an octave:
    // pitch class 7 shifts by -5, while 6 stays at 6.
    return *semitone > 6 ? *semitone - 12 : *semitone;
}

// Reads one track and lays its notes out over the tune. The score's instruments, bars and
// beatsPerBar must already be filled in, as the checks and the span depend on them.
ScoreTrack parseTrack(const nlohmann::json& json, const std::string& where, const MusicScore& score,
                      int key) {
    JsonFields fields(json, where);
    ScoreTrack track;
    track.name = fields.text("name", "");
    std::string place = track.name.empty() ? where : where + " (" + track.name + ")";
    track.instrument = fields.requiredText("instrument");
    if (!score.instruments.contains(track.instrument)) {
        throw SourceError(place + ": no instrument called \"" + track.instrument + "\"");
    }
    bool drum = score.instruments.at(track.instrument).type == Instrument::Type::Drum;
    track.gain = fields.number("gain", 1.0, 0.0, 4.0);
    track.pan = fields.number("pan", 0.0, -1.0, 1.0);
    track.reverb = fields.number("reverb", drum ? 0.1 : 0.3, 0.0, 1.0);
    track.humanize = fields.number("humanize", 0.004, 0.0, 0.05);
    int transpose = key + fields.integer("transpose", 0, -48, 48);
    // Bars count from 0 and "to" is not included, so from 4 to 8 plays four bars.
    int fromBar = fields.integer("from", 0, 0, score.bars - 1);
    int toBar = fields.integer("to", score.bars, fromBar + 1, score.bars);

    std::vector<ScoreNote> pattern;
    double length = 0.0;
    // has() does not mark a key as known, so a stray one still reaches finish(). "step" is looked
    // up only for chords and hits, and "center" and "pattern" only for chords; given with another
    // kind they are reported as unknown.
    int kinds = fields.has("notes") + fields.has("chords") + fields.has("hits");
    if (kinds != 1) {
        throw SourceError(place + " needs exactly one of \"notes\", \"chords\" or \"hits\"");
    }
    if (fields.has("notes")) {
        pattern = parseNoteLine(lineText(fields, "notes"), transpose, score.beatsPerBar, place, length);
    } else if (fields.has("chords")) {
        double step = fields.number("step", 1.0, 1.0 / 64, 64.0);
        auto centerName = fields.text("center", "E4");
        auto center = noteNumber(centerName);
        if (!center) {
            throw SourceError(fields.place("center") + ": \"" + centerName + "\" is not a note name");
        }
        pattern = parseChordLine(lineText(fields, "chords"), fields.text("pattern", "*"), step, *center,
                                 transpose, score.beatsPerBar, place, length);
    } else {
        double step = fields.number("step", 0.5, 1.0 / 64, 64.0);
        pattern = parseHitLine(lineText(fields, "hits"), step, place, length);
    }
    fields.finish();

    // The written line repeats to fill its span of bars, which it must divide evenly, so every
    // repetition starts on the same beat of the bar and the tune's end meets its start.
    double span = static_cast<double>(toBar - fromBar) * score.beatsPerBar;
    // With 16 bars of 4 beats, a 16-beat line gives 64 / 16 = 4 repeats, and a 6-beat line gives
    // 10.67 and is refused. The floor of 1e-9 avoids dividing by zero for an empty line, which the
    // length test then rejects.
    double repeats = span / std::max(length, 1e-9);
    if (length <= 0.0 || std::abs(repeats - std::round(repeats)) > 1e-6) {
        throw SourceError(place + " lasts " + beatText(length) + " beats, which does not divide the " +
                          beatText(span) + " beats from bar " + std::to_string(fromBar) + " to bar " +
                          std::to_string(toBar));
    }
    for (int r = 0; r < static_cast<int>(std::round(repeats)); ++r) {
        for (auto note : pattern) {
            note.beat += fromBar * score.beatsPerBar + r * length;
            track.notes.push_back(note);
        }
    }
    return track;
}

// One note of an instrument, rendered mono into `out` from frame 0 (the caller places it).
void renderNote(const Instrument& instrument, double frequency, double held, double velocity, uint32_t seed,
                std::vector<float>& out) {
    const auto& env = instrument.envelope;
    // The buffer must outlast the held part by the release. A pluck gets at least its decay, so a
    // short written note does not cut it below the time the string takes to die away.
    double audible = held + env.release;
    if (instrument.type == Instrument::Type::Pluck || instrument.type == Instrument::Type::Drum) {
        audible = std::max(audible, instrument.type == Instrument::Type::Pluck ? instrument.decay : 0.0);
    }
    auto frames = static_cast<size_t>(audible * kRate) + 1;
    out.assign(frames, 0.0f);
    Noise noise(seed);
    OnePole lowpass;
    if (instrument.lowpass > 0.0) {
        // Softer notes are a little darker, as with a real instrument.
        lowpass.set(FilterType::Lowpass, instrument.lowpass * (0.6 + 0.4 * velocity), kRate);
    }
    double amplitude = velocity * instrument.gain;

    if (instrument.type == Instrument::Type::Pluck) {
        // A plucked string: a burst of noise circulating in a delay line one period long, a little
        // darker on each pass.
        double period = kRate / frequency;
        auto size = static_cast<size_t>(period) + 2;
        std::vector<double> line(size);
        OnePole burstFilter;
        burstFilter.set(FilterType::Lowpass, 500.0 + 9000.0 * instrument.brightness * velocity, kRate);
        for (auto& value : line) {
            value = burstFilter.process(noise.next());
        }
        // The line is passed decay * frequency times in decay seconds, and loss to that power is
        // 0.001, a fall of 60 dB. At 440 Hz and 1.5 s that is 660 passes of about 0.9896 each.
        double loss = std::pow(0.001, 1.0 / (instrument.decay * frequency));
        double previous = 0.0;
        std::vector<double>& ring = line;
        size_t write = 0;
        for (size_t i = 0; i < frames; ++i) {
            // Fractional delay: read `period` samples behind the write head.
            double read = static_cast<double>(write) + size - period;
            // At 440 Hz the period is 100.23 samples and the line has 102 slots. With write at 0,
            // read is 1.77, so the sample is 0.23 of slot 1 plus 0.77 of slot 2. Rounding the
            // period to whole samples would put high notes audibly out of tune.
            auto index = static_cast<size_t>(read) % size;
            double fraction = read - std::floor(read);
            double delayed = ring[index] * (1.0 - fraction) + ring[(index + 1) % size] * fraction;
            double averaged = 0.5 * (delayed + previous);
            previous = delayed;
            ring[write] = averaged * loss;
            write = (write + 1) % size;
            double t = static_cast<double>(i) / kRate;
            double level = envelopeAt(env, t, held);
            double sample = delayed * level;
            if (instrument.lowpass > 0.0) {
                sample = lowpass.process(sample);
            }
            out[i] = static_cast<float>(sample * amplitude);
        }
        return;
    }

    if (instrument.type == Instrument::Type::Drum) {
        Biquad noiseFilter;
        noiseFilter.set(instrument.noiseFilter, instrument.noiseFreq, 0.9, kRate);
        double phase = 0.0;
        for (size_t i = 0; i < frames; ++i) {
            double t = static_cast<double>(i) / kRate;
            double level = envelopeAt(env, t, held);
            double sample = 0.0;
            if (instrument.tone > 0.0) {
                // The pitch moves exponentially from tone to toneTo. From 150 to 50 Hz with a
                // toneTime of 0.05, it is about 87 Hz after 0.05 s. Adding each step to a running
                // phase keeps the wave unbroken as the frequency changes.
                double f = instrument.toneTo +
                           (instrument.tone - instrument.toneTo) * std::exp(-t / instrument.toneTime);
                sample += sineOf(phase);
                phase += f / kRate;
                phase -= std::floor(phase);
            }
            if (instrument.noise > 0.0) {
                sample += instrument.noise * noiseFilter.process(noise.next());
            }
            if (instrument.lowpass > 0.0) {
                sample = lowpass.process(sample);
            }
            out[i] = static_cast<float>(sample * level * amplitude);
        }
        return;
    }

    // FM and additive voices: one, or two detuned a few cents apart for warmth.
    int voices = instrument.detune > 0.0 ? 2 : 1;
    for (int v = 0; v < voices; ++v) {
        // A detune of 10 puts the voices 5 cents below and 5 above the note, so the pitch they
        // centre on is unchanged.
        double cents = voices == 1 ? 0.0 : (v == 0 ? -0.5 : 0.5) * instrument.detune;
        double f = frequency * std::pow(2.0, cents / 1200.0);
        // A random start keeps two detuned FM voices from beginning in step. Reordering the draws
        // from noise would change the rendered sound.
        double carrier = noise.uniform();
        double modulator = 0.0;
        std::vector<double> phases(instrument.partials.size(), 0.0);
        double vibratoPhase = noise.uniform();
        OnePole voiceLowpass = lowpass; // each voice has its own filter state
        for (size_t i = 0; i < frames; ++i) {
            double t = static_cast<double>(i) / kRate;
            double level = envelopeAt(env, t, held) / voices;
            double wobble = 1.0;
            if (instrument.vibratoRate > 0.0) {
                // The vibrato comes in gently after the attack, as a singer's does.
                double onset = std::min(1.0, t / 0.4);
                wobble += onset * instrument.vibratoDepth * sineOf(vibratoPhase + instrument.vibratoRate * t);
            }
            double sample = 0.0;
            if (instrument.type == Instrument::Type::Fm) {
                // The index starts in full and settles to 0.35 of itself, so the tone is brightest
                // at the attack; velocity scales it too, so soft notes are mellower.
                double index =
                    instrument.index * (0.35 + 0.65 * std::exp(-t / instrument.indexDecay)) * velocity;
                // The index is in radians, while sineOf and the phases count whole cycles, hence
                // the division by 2 pi. Dropping whole cycles below leaves the wave unchanged.
                sample = sineOf(carrier + index * sineOf(modulator) / (2.0 * kPi));
                carrier += f * wobble / kRate;
                modulator += f * wobble * instrument.ratio / kRate;
                carrier -= std::floor(carrier);
                modulator -= std::floor(modulator);
            } else {
                for (size_t p = 0; p < phases.size(); ++p) {
                    double pf = f * wobble * static_cast<double>(p + 1);
                    // Harmonics above half the sample rate would fold back as false tones. The
                    // limit is 19845 Hz, and as each harmonic is higher than the last, the first
                    // to reach it ends the loop: a steady 2000 Hz note keeps at most nine.
                    if (pf >= kRate * 0.45) {
                        break;
                    }
                    // p counts from 0, so the fundamental does not fade and higher harmonics fade
                    // faster. With a partialDecay of 2, after 0.5 s the second harmonic is at 0.37
                    // and the third at 0.14.
                    double fade =
                        instrument.partialDecay > 0.0 ? std::exp(-instrument.partialDecay * p * t) : 1.0;
                    sample += instrument.partials[p] * fade * sineOf(phases[p]);
                    phases[p] += pf / kRate;
                    phases[p] -= std::floor(phases[p]);
                }
            }
            if (instrument.lowpass > 0.0) {
                sample = voiceLowpass.process(sample);
            }
            out[i] += static_cast<float>(sample * level * amplitude);
        }
    }
}

} // namespace

// The order matters: parseTrack needs the bar counts, key and instruments, so tracks are read
// after them, and finish() follows the last look-up.
MusicScore parseMusicScore(const nlohmann::json& json) {
    JsonFields fields(json, "");
    MusicScore score;
    score.tempo = fields.requiredNumber("tempo", 30.0, 240.0);
    score.beatsPerBar = fields.integer("beatsPerBar", 4, 2, 12);
    score.bars = fields.integer("bars", 16, 1, 512);
    int key = keyShift(fields.text("key", "C"));
    score.peak = fields.number("peak", 0.7, 0.1, 0.9);
    if (const auto* room = fields.find("reverb")) {
        JsonFields roomFields(*room, "\"reverb\"");
        score.roomSize = roomFields.number("size", 0.6, 0.0, 1.0);
        score.roomDamping = roomFields.number("damping", 0.5, 0.0, 1.0);
        score.roomLevel = roomFields.number("level", 1.0, 0.0, 4.0);
        roomFields.finish();
    }
    const auto* instruments = fields.find("instruments");
    if (!instruments || !instruments->is_object() || instruments->empty()) {
        throw SourceError("\"instruments\" must be an object of named instruments");
    }
    for (const auto& [name, instrument] : instruments->items()) {
        score.instruments[name] = parseInstrument(instrument, "instruments." + name);
    }
    const auto* tracks = fields.find("tracks");
    if (!tracks || !tracks->is_array() || tracks->empty()) {
        throw SourceError("\"tracks\" must be a non-empty list of tracks");
    }
    for (size_t i = 0; i < tracks->size(); ++i) {
        score.tracks.push_back(parseTrack((*tracks)[i], "tracks[" + std::to_string(i) + "]", score, key));
    }
    fields.finish();
    // The single ranges still allow very long tunes: 512 bars of 12 beats at tempo 30 would last
    // 12288 s. The check comes before renderMusic reserves memory.
    if (score.seconds() > 600.0) {
        throw SourceError("the tune lasts " + std::to_string(static_cast<int>(score.seconds())) +
                          " s; at most 600 s are made");
    }
    return score;
}

AudioBuffer renderMusic(const MusicScore& score) {
    auto loopFrames = static_cast<size_t>(std::llround(score.seconds() * kRate));
    auto totalFrames = loopFrames + static_cast<size_t>(kTailSeconds * kRate);
    AudioBuffer dry;
    dry.rate = kRate;
    dry.channels = 2;
    dry.resize(totalFrames);
    std::vector<float> send(totalFrames * 2, 0.0f);

    double secondsPerBeat = 60.0 / score.tempo;
    std::vector<float> note;
    for (size_t t = 0; t < score.tracks.size(); ++t) {
        const auto& track = score.tracks[t];
        const auto& instrument = score.instruments.at(track.instrument);
        // One generator per track, seeded by its index, so editing one track's notes leaves the
        // timing of the others alone.
        Noise random(static_cast<uint32_t>(1000 + t));
        for (size_t n = 0; n < track.notes.size(); ++n) {
            const auto& written = track.notes[n];
            double start = written.beat * secondsPerBeat;
            double velocity = written.velocity;
            if (track.humanize > 0.0) {
                // With a humanize of 0.004, a draw of 0 comes 1.2 ms early and a draw of 1 comes
                // 2.8 ms late; velocity falls by up to 8 percent.
                start += (random.uniform() - 0.3) * track.humanize;
                velocity *= 0.92 + 0.08 * random.uniform();
            }
            // The first note sits on the loop point; a nudge before it would wrap to the end.
            start = std::max(0.0, start);
            // Holding 96 percent of the written length leaves a small gap before the next note.
            // The seed comes from track and note numbers, so repeats of a note start their noise
            // from different seeds.
            renderNote(instrument, noteFrequency(written.midi), written.beats * secondsPerBeat * 0.96,
                       velocity, static_cast<uint32_t>(t * 100003 + n), note);
            // A slight spread of pitch across the stereo field, low notes in the middle.
            double pan = std::clamp(track.pan + (written.midi - 60.0) * 0.004, -1.0, 1.0);
            // Cosine and sine keep the summed power of both sides the same at every pan: in the
            // middle each gets 0.707, and at -1 the left gets everything.
            double left = std::cos((pan + 1.0) * kPi / 4.0) * track.gain;
            double right = std::sin((pan + 1.0) * kPi / 4.0) * track.gain;
            auto first = static_cast<size_t>(start * kRate);
            for (size_t i = 0; i < note.size() && first + i < totalFrames; ++i) {
                float l = static_cast<float>(note[i] * left);
                float r = static_cast<float>(note[i] * right);
                dry.at(first + i, 0) += l;
                dry.at(first + i, 1) += r;
                send[(first + i) * 2] += l * static_cast<float>(track.reverb);
                send[(first + i) * 2 + 1] += r * static_cast<float>(track.reverb);
            }
        }
    }

    if (score.roomLevel > 0.0) {
        // The room runs over the tune twice in a row, and the second pass is kept, so the room
        // is already ringing with the tune's end when the loop starts over.
        Reverb room(kRate, score.roomSize, score.roomDamping);
        float wetLeft = 0.0f;
        float wetRight = 0.0f;
        auto level = static_cast<float>(score.roomLevel);
        for (size_t pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < loopFrames; ++i) {
                // What lies past the loop end belongs, folded, to the loop's start.
                float inLeft = send[i * 2];
                float inRight = send[i * 2 + 1];
                // More than one fold is needed when the tune is shorter than the tail: with a 2 s
                // loop and 7 s in all, the first frames also take what lies 2, 4 and 6 s later.
                for (size_t fold = i + loopFrames; fold < totalFrames; fold += loopFrames) {
                    inLeft += send[fold * 2];
                    inRight += send[fold * 2 + 1];
                }
                room.process(inLeft, inRight, wetLeft, wetRight);
                if (pass == 1) {
                    dry.at(i, 0) += wetLeft * level;
                    dry.at(i, 1) += wetRight * level;
                }
            }
        }
    }
    // This order is needed. The tail changes both mean and peak, so it is folded first; removing
    // the mean shifts the samples, so the peak is set after it; and the fades come last because a
    // later shift would lift the faded ends off zero.
    wrapTail(dry, loopFrames);
    removeDc(dry);
    normalise(dry, static_cast<float>(score.peak));
    // The loop is continuous as made, but an MP3 stream's first and last few samples come back
    // from the decoder a little off; a dip of a few milliseconds at the join keeps that from
    // ever being a click, and is too short to hear as a gap.
    fadeEdges(dry, kJoinDip, kJoinDip);
    return dry;
}

} // namespace velmora::tools
