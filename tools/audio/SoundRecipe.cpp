/*
 * Turns a JSON description of a sound effect into checked settings, then renders those settings to
 * samples. parseSoundRecipe fills a SoundRecipe through the small parse helpers, which throw
 * SourceError with the place of the bad value, so rendering relies on the ranges they enforce.
 * renderSound works out when, how high and how loud each repeat or chord note sounds, and
 * renderVoice adds each one into a shared mix. The mix then goes through the overall filter, the
 * echo, the loop join and the levelling, in that order. Randomness is seeded from the recipe, so
 * the order of random draws is part of the result.
 */
#include "SoundRecipe.h"

#include "JsonFields.h"
#include "NoteNames.h"

#include <algorithm>
#include <cmath>

namespace velmora::tools {

namespace {

constexpr int kRate = 44100;

// A string is looked up as a note name and a number is taken as hertz. The 10 to 20000 limit
// applies to numbers only, not to the frequency a note name gives.
double frequencyOf(const nlohmann::json& value, const std::string& place) {
    if (value.is_string()) {
        auto midi = noteNumber(value.get<std::string>());
        if (!midi) {
            throw SourceError(place + ": \"" + value.get<std::string>() +
                              "\" is not a note name (like \"A4\", \"C#5\", \"Bb3\")");
        }
        return noteFrequency(*midi);
    }
    return numberIn(value, place, 10.0, 20000.0);
}

Adsr parseEnvelope(const nlohmann::json& json, const std::string& where) {
    JsonFields fields(json, where);
    Adsr envelope;
    envelope.attack = fields.number("attack", 0.005, 0.0, 10.0);
    envelope.decay = fields.number("decay", 0.0, 0.0, 10.0);
    envelope.sustain = fields.number("sustain", 1.0, 0.0, 1.0);
    envelope.release = fields.number("release", 0.02, 0.0, 10.0);
    fields.finish();
    return envelope;
}

// maxDepth differs by use. Vibrato passes 0.5, which keeps its frequency factor between 0.5 and
// 1.5, while tremolo passes 1.0 and may dip to silence.
Wobble parseWobble(const nlohmann::json& json, const std::string& where, double maxDepth) {
    JsonFields fields(json, where);
    Wobble wobble;
    wobble.rate = fields.requiredNumber("rate", 0.01, 100.0);
    wobble.depth = fields.requiredNumber("depth", 0.0, maxDepth);
    fields.finish();
    return wobble;
}

FilterSpec parseFilter(const nlohmann::json& json, const std::string& where) {
    JsonFields fields(json, where);
    FilterSpec filter;
    // choice() admits just the three names parseFilterType knows, so its result is not checked. A
    // new filter type has to be added in both places.
    parseFilterType(fields.choice("type", "lowpass", {"lowpass", "highpass", "bandpass"}), filter.type);
    filter.frequency = fields.requiredNumber("freq", 10.0, 20000.0);
    // The default 0 lies outside the allowed range on purpose: it marks "no sweep", which
    // setFilter tests for.
    filter.to = fields.number("to", 0.0, 10.0, 20000.0);
    filter.q = fields.number("q", 0.707, 0.1, 30.0);
    filter.gentle = fields.integer("poles", 2, 1, 2) == 1;
    if (filter.gentle && filter.type == FilterType::Bandpass) {
        throw SourceError(fields.place("poles") + ": a band pass needs 2 poles");
    }
    fields.finish();
    return filter;
}

SoundLayer parseLayer(const nlohmann::json& json, const std::string& where) {
    JsonFields fields(json, where);
    SoundLayer layer;
    std::string type = fields.choice("type", "tone", {"tone", "chord", "noise"});
    layer.type = type == "tone"    ? SoundLayer::Type::Tone
                 : type == "chord" ? SoundLayer::Type::Chord
                                   : SoundLayer::Type::Noise;
    if (layer.type == SoundLayer::Type::Noise) {
        // Noise is pink unless the source says otherwise, although the struct's own default is
        // white.
        layer.pink = fields.choice("color", "pink", {"white", "pink"}) == "pink";
    } else {
        parseWave(fields.choice("wave", "sine", {"sine", "triangle", "square", "saw"}), layer.wave);
        if (layer.type == SoundLayer::Type::Tone) {
            const auto* freq = fields.find("freq");
            if (!freq) {
                throw SourceError(fields.place("freq") + " is missing (Hz or a note name)");
            }
            layer.frequencies.push_back(frequencyOf(*freq, fields.place("freq")));
        } else {
            const auto* notes = fields.find("notes");
            if (!notes || !notes->is_array() || notes->empty()) {
                throw SourceError(fields.place("notes") + " must be a list of notes (Hz or names)");
            }
            for (size_t i = 0; i < notes->size(); ++i) {
                layer.frequencies.push_back(
                    frequencyOf((*notes)[i], fields.place("notes") + "[" + std::to_string(i) + "]"));
            }
            layer.strum = fields.number("strum", 0.0, 0.0, 1.0);
        }
        // The target is stored as a ratio to the first note, so a whole chord glides in parallel.
        // Notes of 220 and 330 Hz with "to" at 440 give a ratio of 2 and end at 440 and 660 Hz.
        // Repeats at another pitch keep the same interval too.
        if (const auto* to = fields.find("to")) {
            layer.sweepTo = frequencyOf(*to, fields.place("to")) / layer.frequencies.front();
        }
        layer.sweepTime = fields.number("sweepTime", 0.0, 0.0, 10.0);
        if (const auto* partials = fields.find("partials")) {
            if (!partials->is_array() || partials->empty()) {
                throw SourceError(fields.place("partials") +
                                  " must be a list of levels (harmonics 1, 2, 3...) or [ratio, level] pairs");
            }
            for (size_t i = 0; i < partials->size(); ++i) {
                const auto& partial = (*partials)[i];
                std::string place = fields.place("partials") + "[" + std::to_string(i) + "]";
                // A pair gives its own frequency ratio, while a bare level takes the harmonic of
                // its position in the list: [1, 0.5] becomes (1, 1), (2, 0.5). Pairs count as
                // positions, so in [[0.5, 0.3], 1] the bare level belongs to harmonic 2.
                if (partial.is_array() && partial.size() == 2) {
                    layer.partials.emplace_back(numberIn(partial[0], place + "[0]", 0.1, 32.0),
                                                numberIn(partial[1], place + "[1]", 0.0, 1.0));
                } else {
                    layer.partials.emplace_back(static_cast<double>(i + 1),
                                                numberIn(partial, place, 0.0, 1.0));
                }
            }
        }
        if (const auto* fm = fields.find("fm")) {
            JsonFields fmFields(*fm, fields.place("fm"));
            // The ratio must be at least 0.1, since renderVoice reads a ratio of 0 as no
            // modulation.
            layer.fmRatio = fmFields.requiredNumber("ratio", 0.1, 16.0);
            layer.fmIndex = fmFields.requiredNumber("index", 0.0, 10.0);
            fmFields.finish();
        }
        if (const auto* vibrato = fields.find("vibrato")) {
            layer.vibrato = parseWobble(*vibrato, fields.place("vibrato"), 0.5);
        }
    }
    // Without this a tone with no "partials" would have nothing to sum and would be silent.
    if (layer.partials.empty()) {
        layer.partials.emplace_back(1.0, 1.0);
    }
    layer.start = fields.number("start", 0.0, 0.0, 10.0);
    // -1 is the marker for "until the end"; renderSound replaces it once the total length is
    // known.
    layer.length = fields.number("length", -1.0, 0.001, 10.0);
    layer.gain = fields.number("gain", 1.0, 0.0, 4.0);
    if (const auto* envelope = fields.find("env")) {
        layer.envelope = parseEnvelope(*envelope, fields.place("env"));
    }
    if (const auto* tremolo = fields.find("tremolo")) {
        layer.tremolo = parseWobble(*tremolo, fields.place("tremolo"), 1.0);
    }
    if (const auto* filter = fields.find("filter")) {
        layer.filter = parseFilter(*filter, fields.place("filter"));
    }
    if (const auto* repeat = fields.find("repeat")) {
        JsonFields repeatFields(*repeat, fields.place("repeat"));
        layer.repeat.count = repeatFields.integer("count", 1, 1, 200);
        layer.repeat.every = repeatFields.number("every", 0.1, 0.0, 10.0);
        layer.repeat.pitch = repeatFields.number("pitch", 1.0, 0.25, 4.0);
        layer.repeat.fade = repeatFields.number("fade", 1.0, 0.0, 2.0);
        layer.repeat.jitter = repeatFields.number("jitter", 0.0, 0.0, 5.0);
        layer.repeat.pitchJitter = repeatFields.number("pitchJitter", 0.0, 0.0, 0.9);
        repeatFields.finish();
    }
    fields.finish();
    return layer;
}

// A sweep that moves evenly in pitch, not in hertz, as the ear hears it.
double sweptValue(double from, double ratio, double progress) {
    if (ratio <= 0.0) {
        return from;
    }
    // Halfway through a sweep from 200 Hz with ratio 4 the value is 200 * 4^0.5 = 400 Hz, not 500.
    // The clamp holds the end value once the sweep time has passed.
    return from * std::pow(ratio, std::clamp(progress, 0.0, 1.0));
}

// The running memory of one filtered stream. Only the member chosen by the spec's gentle flag is
// used, so setFilter and runFilter must be given the same spec.
struct FilterState {
    Biquad biquad;
    OnePole onePole;
};

void setFilter(FilterState& state, const FilterSpec& filter, double progress) {
    double frequency = filter.to > 0.0 ? sweptValue(filter.frequency, filter.to / filter.frequency, progress)
                                       : filter.frequency;
    if (filter.gentle) {
        state.onePole.set(filter.type, frequency, kRate);
    } else {
        state.biquad.set(filter.type, frequency, filter.q, kRate);
    }
}

double runFilter(FilterState& state, const FilterSpec& filter, double x) {
    return filter.gentle ? state.onePole.process(x) : state.biquad.process(x);
}

// In a loop, wobbles are nudged to a whole number of cycles a loop, so both ends of the loop
// are at the same point of the wobble and the crossfade joins alike sounds.
Wobble fitted(Wobble wobble, const SoundRecipe& recipe) {
    if (recipe.loop && wobble.rate > 0.0) {
        // A rate of 0.7 Hz in a 2 s loop makes 1.4 cycles, rounded to 1, so it becomes 0.5 Hz. The
        // minimum of one cycle keeps a very slow wobble from being rounded away to nothing.
        double cycles = std::max(1.0, std::round(wobble.rate * recipe.duration));
        wobble.rate = cycles / recipe.duration;
    }
    return wobble;
}

// Renders one sounding of a layer (one repeat, one chord note) into mix.
void renderVoice(const SoundLayer& layer, const SoundRecipe& recipe, double frequency, double start,
                 double length, double gain, Noise& noise, std::vector<float>& mix) {
    // Jitter can push a start below zero. Such a voice begins at frame 0 with its full length
    // instead of losing its attack.
    auto first = static_cast<size_t>(std::max(0.0, start) * kRate);
    auto count = static_cast<size_t>(length * kRate);
    // Besides dropping voices that begin too late to be heard, this keeps the unsigned subtraction
    // below from wrapping round.
    if (first >= mix.size()) {
        return;
    }
    count = std::min(count, mix.size() - first);
    // Without an envelope a layer is steady; only its own edges are softened, and not at all where
    // it meets the ends of a loop (the loop join takes care of those).
    Adsr edges{0.003, 0.0, 1.0, 0.003};
    bool steadyLoop = recipe.loop && !layer.envelope;
    const Adsr& envelope = layer.envelope ? *layer.envelope : edges;
    // The release is counted inside the length: 0.5 s with a 0.1 s release is held for 0.4 s. If
    // the release is longer than the voice, it starts at once.
    double held = std::max(0.0, length - envelope.release);
    Wobble vibrato = fitted(layer.vibrato, recipe);
    Wobble tremolo = fitted(layer.tremolo, recipe);
    double sweepTime = layer.sweepTime > 0.0 ? layer.sweepTime : length;

    FilterState filter;
    // Each partial accumulates its own phase. Working it out as frequency times time would make
    // the wave jump whenever a sweep or vibrato changes the frequency.
    std::vector<double> phases(layer.partials.size(), 0.0);
    double modulatorPhase = 0.0;
    // A separate generator, so picking the vibrato's start takes nothing from the layer's noise
    // stream. It depends on the seed and first frame, so notes starting together wobble together.
    // Loops start at 0.
    Noise wobbleStart(static_cast<uint32_t>(recipe.seed * 7919u + first));
    double vibratoPhase = recipe.loop ? 0.0 : wobbleStart.uniform();
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Wobbles run on the time since the start of the sound, which is what lets fitted() line
        // them up with the loop. Envelope, sweep and modulation use t, the time since this voice
        // began.
        double absolute = static_cast<double>(first + i) / kRate;
        double level = steadyLoop ? 1.0 : envelopeAt(envelope, t, held);
        if (tremolo.rate > 0.0) {
            // Tremolo only ever lowers the level: with depth 0.4 the factor moves between 1 and
            // 0.6.
            level *= 1.0 - tremolo.depth * 0.5 * (1.0 - std::cos(2.0 * kPi * tremolo.rate * absolute));
        }
        double sample = 0.0;
        if (layer.type == SoundLayer::Type::Noise) {
            sample = noise.next();
        } else {
            double f = sweptValue(frequency, layer.sweepTo, t / sweepTime);
            if (vibrato.rate > 0.0) {
                f *= 1.0 + vibrato.depth * sineOf(vibrato.rate * absolute + vibratoPhase);
            }
            double modulation = 0.0;
            if (layer.fmRatio > 0.0) {
                // The modulation is in radians and fades to about 5% (e^-3) by the end of the
                // voice, so the tone starts bright and grows purer. The modulator follows the
                // swept frequency, keeping its ratio to the note.
                modulation = layer.fmIndex * std::exp(-3.0 * t / length) * sineOf(modulatorPhase);
                modulatorPhase += f * layer.fmRatio / kRate;
                modulatorPhase -= std::floor(modulatorPhase);
            }
            for (size_t p = 0; p < layer.partials.size(); ++p) {
                double pf = f * layer.partials[p].first;
                // Partials from 19845 Hz up are left out, as they come too near half the sample
                // rate and would fold back as false tones. The test runs for every sample, so a
                // sweep can silence a partial midway.
                if (pf >= kRate * 0.45) {
                    continue;
                }
                // Radians become cycles here, and the offset goes into a copy, leaving the stored
                // phase unmodulated. Subtracting the floor also wraps negative values: -0.2
                // becomes 0.8.
                double phase = phases[p] + modulation / (2.0 * kPi);
                phase -= std::floor(phase);
                sample += layer.partials[p].second * oscillator(layer.wave, phase, pf / kRate);
                phases[p] += pf / kRate;
                phases[p] -= std::floor(phases[p]);
            }
        }
        if (layer.filter) {
            // Refreshing the coefficients every 16 samples, about 0.36 ms, follows a sweep closely
            // without the cost of doing it each time. Frame 0 is included, so the filter is set
            // before its first use.
            if (i % 16 == 0) {
                setFilter(filter, *layer.filter, t / length);
            }
            sample = runFilter(filter, *layer.filter, sample);
        }
        // Adds rather than assigns, because voices overlap. The sum may go beyond 1.0 here;
        // normalise() sets the final level.
        mix[first + i] += static_cast<float>(sample * level * gain);
    }
}

} // namespace

SoundRecipe parseSoundRecipe(const nlohmann::json& json) {
    JsonFields fields(json, "");
    SoundRecipe recipe;
    recipe.duration = fields.requiredNumber("duration", 0.02, 10.0);
    recipe.loop = fields.flag("loop", false);
    // A quarter of the duration, at most 0.4 s: a 1 s loop overlaps by 0.25 s. The shortest
    // duration, 0.02 s, gives exactly the 0.005 s minimum, and the overlap cannot exceed the loop
    // itself.
    recipe.crossfade =
        fields.number("crossfade", std::min(0.4, recipe.duration / 4.0), 0.005, recipe.duration);
    recipe.peak = fields.number("peak", 0.5, 0.05, 0.9);
    recipe.seed = static_cast<unsigned>(fields.integer("seed", 1, 0, 1 << 30));
    const auto* layers = fields.find("layers");
    if (!layers || !layers->is_array() || layers->empty()) {
        throw SourceError("\"layers\" must be a non-empty list of layers");
    }
    for (size_t i = 0; i < layers->size(); ++i) {
        recipe.layers.push_back(parseLayer((*layers)[i], "layers[" + std::to_string(i) + "]"));
    }
    if (const auto* filter = fields.find("filter")) {
        recipe.filter = parseFilter(*filter, "\"filter\"");
    }
    if (const auto* echo = fields.find("echo")) {
        JsonFields echoFields(*echo, "\"echo\"");
        // The minimum delay gives the echo at least 220 frames of delay line, so its index never
        // wraps modulo zero.
        recipe.echo.delay = echoFields.requiredNumber("delay", 0.005, 2.0);
        recipe.echo.feedback = echoFields.number("feedback", 0.3, 0.0, 0.9);
        recipe.echo.mix = echoFields.number("mix", 0.3, 0.0, 1.0);
        echoFields.finish();
    }
    fields.finish();
    return recipe;
}

AudioBuffer renderSound(const SoundRecipe& recipe) {
    // A loop is rendered longer by its crossfade, and crossfadeLoop later blends that surplus in
    // and cuts it off.
    double total = recipe.duration + (recipe.loop ? recipe.crossfade : 0.0);
    auto totalFrames = static_cast<size_t>(total * kRate);
    std::vector<float> mix(totalFrames, 0.0f);

    // Supplies the jitter of all layers in turn, so adding a jittered repeat changes the random
    // shifts of those after it.
    Noise random(recipe.seed);
    for (size_t l = 0; l < recipe.layers.size(); ++l) {
        const auto& layer = recipe.layers[l];
        // Seeding by layer index keeps two noise layers from being identical. The stream runs on
        // through the repeats, so each tick gets fresh noise.
        Noise noise(static_cast<uint32_t>(recipe.seed * 131u + l), layer.pink);
        double length = layer.length > 0.0 ? layer.length : total - layer.start;
        double pitch = 1.0;
        double level = layer.gain;
        for (int k = 0; k < layer.repeat.count; ++k) {
            // Counted from the layer's start, so jitter does not build up from one repeat to the
            // next.
            double start = layer.start + k * layer.repeat.every;
            if (layer.repeat.jitter > 0.0) {
                start += (random.uniform() * 2.0 - 1.0) * layer.repeat.jitter;
            }
            // Drawn once per repeat, so a chord shifts as a whole. The 0.9 limit on pitchJitter
            // keeps the factor above zero.
            double spread = 1.0;
            if (layer.repeat.pitchJitter > 0.0) {
                spread += (random.uniform() * 2.0 - 1.0) * layer.repeat.pitchJitter;
            }
            if (layer.type == SoundLayer::Type::Noise) {
                renderVoice(layer, recipe, 0.0, start, length, level, noise, mix);
            } else {
                // Unrelated notes add in power, so dividing by the square root keeps a chord about
                // as loud as a tone: four notes play at half level each.
                double noteGain = level / std::sqrt(static_cast<double>(layer.frequencies.size()));
                for (size_t n = 0; n < layer.frequencies.size(); ++n) {
                    // Strummed notes start later but are shortened to match, so they end together:
                    // in a 1 s chord with strum 0.1 the third starts at 0.2 s and lasts 0.8 s.
                    double noteStart = start + n * layer.strum;
                    renderVoice(layer, recipe, layer.frequencies[n] * pitch * spread, noteStart,
                                length - n * layer.strum, noteGain, noise, mix);
                }
            }
            pitch *= layer.repeat.pitch;
            level *= layer.repeat.fade;
        }
    }

    // Filtering before the echo means the repeats carry the filtered sound. A sweep here spans the
    // whole mix, including a loop's overlap.
    if (recipe.filter) {
        FilterState filter;
        for (size_t i = 0; i < mix.size(); ++i) {
            if (i % 16 == 0) {
                setFilter(filter, *recipe.filter, static_cast<double>(i) / mix.size());
            }
            mix[i] = static_cast<float>(runFilter(filter, *recipe.filter, mix[i]));
        }
    }
    if (recipe.echo.delay > 0.0) {
        auto delay = static_cast<size_t>(recipe.echo.delay * kRate);
        std::vector<float> line(delay, 0.0f);
        size_t index = 0;
        for (float& sample : mix) {
            // The slot is read before it is overwritten, so it holds the signal from one delay
            // ago. With feedback and mix at 0.3, a click of 1 returns as 0.3, 0.09, 0.027. The
            // line stores the sample before the echo is mixed in, so mix does not affect the
            // decay.
            float delayed = line[index];
            line[index] = sample + delayed * static_cast<float>(recipe.echo.feedback);
            index = (index + 1) % delay;
            sample += delayed * static_cast<float>(recipe.echo.mix);
        }
    }

    AudioBuffer buffer;
    buffer.rate = kRate;
    buffer.channels = 1;
    buffer.samples = std::move(mix);
    auto loopFrames = static_cast<size_t>(recipe.duration * kRate);
    if (recipe.loop) {
        // Joined before the level is set, since blending the two ends changes the samples that
        // normalise() must measure.
        crossfadeLoop(buffer, loopFrames, static_cast<size_t>(recipe.crossfade * kRate));
    }
    removeDc(buffer);
    normalise(buffer, static_cast<float>(recipe.peak));
    if (recipe.loop) {
        // Continuous as made; the dip only hides the MP3 decoder's roughness at the stream's ends.
        fadeEdges(buffer, 0.003, 0.003);
    } else {
        fadeEdges(buffer, 0.002, 0.012);
    }
    return buffer;
}

} // namespace velmora::tools
