// The small building blocks every sound here is made of: band-limited oscillators, ADSR
// envelopes, white and pink noise, and one-pole and biquad filters. Each is a plain value with
// its own state, so any number of renders can run on different threads at once.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace velmora::tools {

constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Triangle, Square, Saw };

// Parses "sine", "triangle", "square" or "saw"; false if it is none of them.
bool parseWave(const std::string& name, Wave& wave);

// sin(2 pi phase) for a phase in [0, 1), from a table: the synthesisers call it for every
// partial of every sample, where the library sine would be most of a tune's making time.
double sineOf(double phase);

// One sample of the wave at phase [0, 1); step is the phase increment a sample (frequency / rate),
// used to round off the square's and saw's edges so they do not alias into a harsh buzz.
double oscillator(Wave wave, double phase, double step);

// Attack, decay and release in seconds, sustain as a level 0..1.
struct Adsr {
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;
};

// Level at time t of a note held for `held` seconds (the release starts then).
double envelopeAt(const Adsr& envelope, double t, double held);

// Deterministic noise: white, or pink (-3 dB an octave, softer on the ear).
class Noise {
public:
    explicit Noise(uint32_t seed, bool pink = false) : random_(seed), pink_(pink) {}
    double next();
    // A uniform number in [0, 1), from the same stream.
    double uniform();

private:
    std::mt19937 random_;
    bool pink_;
    double b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
};

enum class FilterType { Lowpass, Highpass, Bandpass };

bool parseFilterType(const std::string& name, FilterType& type);

// A second-order filter after the well-known audio-EQ cookbook formulas.
class Biquad {
public:
    void set(FilterType type, double frequency, double q, double rate);
    double process(double x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The gentlest filter: 6 dB an octave.
class OnePole {
public:
    void set(FilterType type, double frequency, double rate);
    double process(double x);

private:
    FilterType type_ = FilterType::Lowpass;
    double a_ = 1;
    double state_ = 0;
};

} // namespace velmora::tools
