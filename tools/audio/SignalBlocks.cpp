/*
 * Supplies the per-sample building blocks of a synthesiser: waves, an envelope, noise and filters.
 * The oscillator and envelope depend only on their arguments, so the caller advances phase and
 * time. Noise and the filters carry state from call to call, so each independent signal needs its
 * own filter object, fed in order. A filter's set computes the coefficients that process then
 * applies.
 */
#include "SignalBlocks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velmora::tools {

namespace {

// Smooths a step of the naive wave over one sample on each side (polyBLEP).
double blep(double phase, double step) {
    // Runs from -1 up to 0 just after the wrap, and from 0 up to 1 just before it. Subtracted from
    // a saw, it brings both sides of the jump to 0.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

constexpr int kSineTableSize = 4096;

// One period and one extra point, so interpolation never wraps. Built once, on first use (a
// function-local static, so safe from any thread).
const std::array<double, kSineTableSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<double, kSineTableSize + 1> values{};
        for (int i = 0; i <= kSineTableSize; ++i) {
            values[i] = std::sin(2.0 * kPi * i / kSineTableSize);
        }
        return values;
    }();
    return table;
}

} // namespace

double sineOf(double phase) {
    const auto& table = sineTable();
    double position = (phase - std::floor(phase)) * kSineTableSize;
    auto index = static_cast<int>(position);
    if (index >= kSineTableSize) { // a phase a hair below a whole number rounds up to it
        return 0.0;
    }
    double fraction = position - index;
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

bool parseWave(const std::string& name, Wave& wave) {
    if (name == "sine") {
        wave = Wave::Sine;
    } else if (name == "triangle") {
        wave = Wave::Triangle;
    } else if (name == "square") {
        wave = Wave::Square;
    } else if (name == "saw") {
        wave = Wave::Saw;
    } else {
        return false;
    }
    return true;
}

double oscillator(Wave wave, double phase, double step) {
    // The lower bound avoids dividing by zero in blep; the upper keeps its two windows from
    // overlapping.
    step = std::clamp(std::abs(step), 1e-9, 0.5);
    switch (wave) {
    case Wave::Sine:
        return sineOf(phase);
    case Wave::Triangle:
        return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Square: {
        double value = phase < 0.5 ? 1.0 : -1.0;
        value += blep(phase, step);
        // Moves the falling edge at phase 0.5 to 0, where blep expects its jump; the correction is
        // subtracted because this edge goes down.
        double shifted = phase + 0.5;
        shifted -= std::floor(shifted);
        return value - blep(shifted, step);
    }
    case Wave::Saw:
        return 2.0 * phase - 1.0 - blep(phase, step);
    }
    return 0.0;
}

double envelopeAt(const Adsr& e, double t, double held) {
    auto levelWhileHeld = [&e](double time) {
        if (time < e.attack) {
            // A curved attack: starts softly instead of with a corner.
            double x = time / e.attack;
            return x * x * (3.0 - 2.0 * x);
        }
        time -= e.attack;
        if (time < e.decay) {
            // Dividing by 1 - exp(-5) makes the curve land exactly on sustain as the decay ends. A
            // zero decay never gets here, so it cannot divide by zero.
            return 1.0 + (e.sustain - 1.0) * (1.0 - std::exp(-5.0 * time / e.decay)) / (1.0 - std::exp(-5.0));
        }
        return e.sustain;
    };
    if (t < 0.0) {
        return 0.0;
    }
    if (t < held) {
        return levelWhileHeld(t);
    }
    double after = t - held;
    if (e.release <= 0.0 || after >= e.release) {
        return 0.0;
    }
    double x = 1.0 - after / e.release;
    // A note let go early fades from the level it had reached. With sustain 0.6 and release 0.4
    // after a long hold, 0.2 s later x is 0.5 and the level 0.6 * 0.25 = 0.15.
    return levelWhileHeld(held) * x * x;
}

double Noise::uniform() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

double Noise::next() {
    double white = uniform() * 2.0 - 1.0;
    if (!pink_) {
        return white;
    }
    // Six one-pole filters of staggered speeds are summed to tilt white noise towards the lows.
    b0_ = 0.99886 * b0_ + white * 0.0555179;
    b1_ = 0.99332 * b1_ + white * 0.0750759;
    b2_ = 0.96900 * b2_ + white * 0.1538520;
    b3_ = 0.86650 * b3_ + white * 0.3104856;
    b4_ = 0.55000 * b4_ + white * 0.5329522;
    b5_ = -0.7616 * b5_ - white * 0.0168980;
    double pink = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + white * 0.5362;
    // Set after the sum, so it adds the previous white sample.
    b6_ = white * 0.115926;
    return pink * 0.11;
}

bool parseFilterType(const std::string& name, FilterType& type) {
    if (name == "lowpass") {
        type = FilterType::Lowpass;
    } else if (name == "highpass") {
        type = FilterType::Highpass;
    } else if (name == "bandpass") {
        type = FilterType::Bandpass;
    } else {
        return false;
    }
    return true;
}

void Biquad::set(FilterType type, double frequency, double q, double rate) {
    // Staying under half the rate keeps alpha positive, and the floor on q avoids a division by
    // zero.
    frequency = std::clamp(frequency, 10.0, rate * 0.45);
    q = std::max(q, 0.05);
    double w = 2.0 * kPi * frequency / rate;
    double cosw = std::cos(w);
    double alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    switch (type) {
    case FilterType::Lowpass:
        b0_ = (1.0 - cosw) / 2.0;
        b1_ = 1.0 - cosw;
        b2_ = b0_;
        break;
    case FilterType::Highpass:
        b0_ = (1.0 + cosw) / 2.0;
        b1_ = -(1.0 + cosw);
        b2_ = b0_;
        break;
    case FilterType::Bandpass: // constant 0 dB peak gain
        b0_ = alpha;
        b1_ = 0.0;
        b2_ = -alpha;
        break;
    }
    // Dividing by a0 here spares process a division. The sample history is left alone, so the
    // cutoff can change mid-signal.
    a1_ = -2.0 * cosw / a0;
    a2_ = (1.0 - alpha) / a0;
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
}

double Biquad::process(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slot is filled first, or both would hold the same sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void OnePole::set(FilterType type, double frequency, double rate) {
    type_ = type;
    frequency = std::clamp(frequency, 1.0, rate * 0.45);
    a_ = 1.0 - std::exp(-2.0 * kPi * frequency / rate);
}

double OnePole::process(double x) {
    state_ += a_ * (x - state_);
    // The high-pass is whatever the low-pass leaves out of the input.
    return type_ == FilterType::Highpass ? x - state_ : state_;
}

} // namespace velmora::tools
