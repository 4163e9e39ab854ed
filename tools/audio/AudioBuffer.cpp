/*
 * Edits sound buffers in place: centring, levelling, fading the ends and cutting to a loop.
 * Positions count frames, one sample for each channel, hence the multiplication by channels in
 * each resize. wrapTail() and crossfadeLoop() are two ways to treat sound that runs past the
 * loop's end: the first adds all of it onto the start, the second blends a stretch of it into the
 * start, and both then cut the buffer.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace velmora::tools {

void removeDc(AudioBuffer& buffer) {
    size_t frames = buffer.frames();
    if (frames == 0) {
        return;
    }
    for (int c = 0; c < buffer.channels; ++c) {
        // Summed in double, since a float total over a long buffer would lose small samples.
        double sum = 0.0;
        for (size_t i = 0; i < frames; ++i) {
            sum += buffer.at(i, c);
        }
        auto mean = static_cast<float>(sum / static_cast<double>(frames));
        for (size_t i = 0; i < frames; ++i) {
            buffer.at(i, c) -= mean;
        }
    }
}

float peakOf(const AudioBuffer& buffer) {
    float peak = 0.0f;
    for (float sample : buffer.samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

void normalise(AudioBuffer& buffer, float peak) {
    float current = peakOf(buffer);
    // Near silence has no useful level to scale from, and a zero peak would divide by zero.
    if (current < 1e-9f) {
        return;
    }
    // One gain for all channels keeps their balance; a peak of 0.25 brought to 0.5 doubles
    // everything.
    float gain = peak / current;
    for (float& sample : buffer.samples) {
        sample *= gain;
    }
}

void fadeEdges(AudioBuffer& buffer, double fadeIn, double fadeOut) {
    size_t frames = buffer.frames();
    auto inFrames = std::min(frames, static_cast<size_t>(fadeIn * buffer.rate));
    auto outFrames = std::min(frames, static_cast<size_t>(fadeOut * buffer.rate));
    for (size_t i = 0; i < inFrames; ++i) {
        // The half-frame offset keeps the curve symmetric and clear of 0 and 1: two frames get
        // gains of about 0.15 and 0.85.
        auto gain = static_cast<float>(0.5 - 0.5 * std::cos(3.14159265358979 * (i + 0.5) / inFrames));
        for (int c = 0; c < buffer.channels; ++c) {
            buffer.at(i, c) *= gain;
        }
    }
    for (size_t i = 0; i < outFrames; ++i) {
        auto gain = static_cast<float>(0.5 - 0.5 * std::cos(3.14159265358979 * (i + 0.5) / outFrames));
        for (int c = 0; c < buffer.channels; ++c) {
            buffer.at(frames - 1 - i, c) *= gain;
        }
    }
}

void wrapTail(AudioBuffer& buffer, size_t loopFrames) {
    size_t frames = buffer.frames();
    // With no tail to wrap, a short buffer keeps its length without padding. A zero loop empties
    // it and never reaches the modulo.
    if (loopFrames == 0 || loopFrames >= frames) {
        buffer.samples.resize(std::min(frames, loopFrames) * buffer.channels);
        return;
    }
    // The tail can be longer than the loop itself; every pass of it lands on the start again.
    for (size_t i = loopFrames; i < frames; ++i) {
        // With a loop of 100 frames, frame 250 lands on 50.
        size_t target = i % loopFrames;
        for (int c = 0; c < buffer.channels; ++c) {
            buffer.at(target, c) += buffer.at(i, c);
        }
    }
    buffer.samples.resize(loopFrames * buffer.channels);
}

void crossfadeLoop(AudioBuffer& buffer, size_t loopFrames, size_t overlapFrames) {
    size_t frames = buffer.frames();
    // Keeps the reads past loopFrames inside the buffer; the comparison comes first because an
    // unsigned subtraction would wrap. With 1000 frames and a loop of 900, an overlap of 200
    // becomes 100.
    overlapFrames = std::min({overlapFrames, loopFrames, frames > loopFrames ? frames - loopFrames : 0});
    if (overlapFrames > 0) {
        // How alike the two ends are decides the crossfade curve: alike ends add up in amplitude
        // (a linear fade keeps the level), unrelated ends in power (an equal-power fade does).
        double cross = 0.0;
        double headEnergy = 0.0;
        double tailEnergy = 0.0;
        for (size_t i = 0; i < overlapFrames; ++i) {
            for (int c = 0; c < buffer.channels; ++c) {
                double head = buffer.at(i, c);
                double tail = buffer.at(loopFrames + i, c);
                cross += head * tail;
                headEnergy += head * head;
                tailEnergy += tail * tail;
            }
        }
        double likeness = headEnergy > 0 && tailEnergy > 0 ? cross / std::sqrt(headEnergy * tailEnergy) : 0.0;
        // Ends of opposite sign are treated as unrelated; a negative value would shrink the sum
        // below and drive the gain up.
        likeness = std::clamp(likeness, 0.0, 1.0);
        for (size_t i = 0; i < overlapFrames; ++i) {
            double t = (i + 0.5) / static_cast<double>(overlapFrames);
            double fadeInGain = 0.5 - 0.5 * std::cos(3.14159265358979 * t);
            double fadeOutGain = 1.0 - fadeInGain;
            double sum = fadeInGain * fadeInGain + fadeOutGain * fadeOutGain +
                         2.0 * likeness * fadeInGain * fadeOutGain;
            // Halfway both gains are 0.5. Alike ends give a sum of 1 and a norm of 1, unrelated
            // ends 0.5 and about 1.41.
            double norm = 1.0 / std::sqrt(std::max(sum, 1e-6));
            for (int c = 0; c < buffer.channels; ++c) {
                double head = buffer.at(i, c);
                double tail = buffer.at(loopFrames + i, c);
                // The start opens with mostly tail, which continues the loop's last frame, and
                // moves over to the head. The overlap is at most loopFrames, so no tail frame is
                // overwritten before it is read.
                buffer.at(i, c) = static_cast<float>((head * fadeInGain + tail * fadeOutGain) * norm);
            }
        }
    }
    buffer.samples.resize(std::min(frames, loopFrames) * buffer.channels);
}

} // namespace velmora::tools
