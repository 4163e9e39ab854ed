#include "SpeechVoice.h"

#include "SignalBlocks.h"

#include <algorithm>
#include <cmath>
#include <espeak-ng/speak_lib.h>
#include <mutex>

namespace velmora::tools {

namespace {

constexpr const char* kVoice = "en-us+f3";
constexpr int kWordsPerMinute = 150;

std::mutex speechMutex;
int speechRate = 0; // the synthesiser's sample rate once it is running, -1 if it cannot start

struct Collected {
    std::vector<short> samples;
};

int collect(short* samples, int count, espeak_EVENT* events) {
    if (samples && count > 0 && events && events->user_data) {
        auto* collected = static_cast<Collected*>(events->user_data);
        collected->samples.insert(collected->samples.end(), samples, samples + count);
    }
    return 0; // go on
}

// Starts the synthesiser once; called with speechMutex held.
std::string start() {
    if (speechRate > 0) {
        return "";
    }
    if (speechRate < 0) {
        return "the speech synthesiser could not start";
    }
    // Without DONT_EXIT espeak-ng would end the whole process when its data is missing.
    speechRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (speechRate <= 0) {
        speechRate = -1;
        return "the speech synthesiser could not start (is espeak-ng-data installed?)";
    }
    espeak_SetSynthCallback(collect);
    return "";
}

// Sets the voice and its parameters before every text, so nothing said before (an SSML change,
// say) can leak into the next. The synthesiser still keeps a little waveform state of its own
// from one text to the next (its pitch flutter runs on), so the same text is not always the same
// bytes, only the same speech.
std::string chooseVoice() {
    if (espeak_SetVoiceByName(kVoice) != EE_OK) {
        return std::string("the speech synthesiser has no voice \"") + kVoice + "\"";
    }
    espeak_SetParameter(espeakRATE, kWordsPerMinute, 0);
    espeak_SetParameter(espeakPITCH, 58, 0);
    espeak_SetParameter(espeakRANGE, 70, 0); // a lively, cheerful intonation
    return "";
}

} // namespace

AudioBuffer speak(const std::string& text, std::string& error) {
    AudioBuffer buffer;
    buffer.channels = 1;
    error.clear();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "the voice-over text is empty";
        return buffer;
    }
    Collected collected;
    {
        std::lock_guard lock(speechMutex);
        error = start();
        if (error.empty()) {
            error = chooseVoice();
        }
        if (!error.empty()) {
            return buffer;
        }
        buffer.rate = speechRate;
        espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                           espeakCHARS_UTF8, nullptr, &collected);
        if (result != EE_OK) {
            error = "the speech synthesiser failed on \"" + text + "\"";
            return buffer;
        }
        espeak_Synchronize();
    }

    // Trim the silence the synthesiser leaves around the words, keeping a breath of it.
    const auto& raw = collected.samples;
    size_t first = 0;
    size_t last = raw.size();
    const int threshold = 300;
    while (first < last && std::abs(raw[first]) < threshold) {
        ++first;
    }
    while (last > first && std::abs(raw[last - 1]) < threshold) {
        --last;
    }
    if (first >= last) {
        error = "the speech synthesiser said nothing for \"" + text + "\"";
        return buffer;
    }
    auto lead = static_cast<size_t>(0.03 * buffer.rate);
    auto trail = static_cast<size_t>(0.12 * buffer.rate);
    first = first > lead ? first - lead : 0;
    last = std::min(raw.size(), last + trail);

    // A touch softer than the synthesiser's raw output: its top end is buzzy and its rumble
    // below the voice is of no use on a phone speaker.
    OnePole lowpass;
    lowpass.set(FilterType::Lowpass, 6500.0, buffer.rate);
    OnePole highpass;
    highpass.set(FilterType::Highpass, 90.0, buffer.rate);
    buffer.samples.reserve(last - first);
    for (size_t i = first; i < last; ++i) {
        double x = raw[i] / 32768.0;
        buffer.samples.push_back(static_cast<float>(highpass.process(lowpass.process(x))));
    }
    removeDc(buffer);
    normalise(buffer, 0.7f);
    fadeEdges(buffer, 0.01, 0.04);
    return buffer;
}

} // namespace velmora::tools
