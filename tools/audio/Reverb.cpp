/*
 * Mixes a stereo pair to one mono feed and runs it through two separate banks of delay lines, one
 * for each output side. Combs run in parallel and are summed; the all-passes then smear that sum
 * in series. The lines carry state between calls, so samples must arrive in order, with silence
 * fed in for the tail to ring out.
 */
#include "Reverb.h"

namespace velmora::tools {

namespace {

// Delay lengths in samples at 44.1 kHz, mutually prime-ish so the echoes do not line up.
constexpr int kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassLengths[4] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

std::size_t scaled(int length, int rate) {
    // The extra sample keeps a line from being empty, which the index wrap by its size relies on.
    return static_cast<std::size_t>(length * (rate / 44100.0)) + 1;
}

} // namespace

// Size 0..1 maps to feedback 0.7..0.98; at 1 or above the combs would not fade.
Reverb::Reverb(int rate, double size, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * size)), damping_(static_cast<float>(0.4 * damping)) {
    for (int channel = 0; channel < 2; ++channel) {
        int spread = channel * kStereoSpread;
        for (int i = 0; i < 8; ++i) {
            combs_[channel][i].line.assign(scaled(kCombLengths[i] + spread, rate), 0.0f);
        }
        for (int i = 0; i < 4; ++i) {
            allPasses_[channel][i].line.assign(scaled(kAllPassLengths[i] + spread, rate), 0.0f);
        }
    }
}

float Reverb::comb(Comb& c, float input) {
    float output = c.line[c.index];
    // Low-passes the echo inside the loop, so highs fade faster with each pass.
    c.store = output * (1.0f - damping_) + c.store * damping_;
    c.line[c.index] = input + c.store * feedback_;
    c.index = (c.index + 1) % c.line.size();
    return output;
}

float Reverb::allPass(AllPass& a, float input) {
    float delayed = a.line[a.index];
    float output = delayed - input;
    a.line[a.index] = input + delayed * 0.5f;
    a.index = (a.index + 1) % a.line.size();
    return output;
}

void Reverb::process(float inLeft, float inRight, float& outLeft, float& outRight) {
    float input = (inLeft + inRight) * 0.015f;
    float out[2] = {0.0f, 0.0f};
    for (int channel = 0; channel < 2; ++channel) {
        for (auto& c : combs_[channel]) {
            out[channel] += comb(c, input);
        }
        for (auto& a : allPasses_[channel]) {
            out[channel] = allPass(a, out[channel]);
        }
    }
    outLeft = out[0];
    outRight = out[1];
}

} // namespace velmora::tools
