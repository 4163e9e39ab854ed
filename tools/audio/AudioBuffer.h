// A stretch of sound being made: float samples, one or two interleaved channels at one rate, and
// the finishing steps every output goes through before it is encoded (no DC offset, a safe
// peak, edges that do not click, loop ends that meet their starts).
#pragma once

#include <cstddef>
#include <vector>

namespace velmora::tools {

struct AudioBuffer {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples; // interleaved frames

    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
    void resize(size_t frames) { samples.assign(frames * static_cast<size_t>(channels), 0.0f); }
    float& at(size_t frame, int channel) { return samples[frame * static_cast<size_t>(channels) + channel]; }
};

// Subtracts each channel's mean, so the speaker cone rests at its middle.
void removeDc(AudioBuffer& buffer);

float peakOf(const AudioBuffer& buffer);

// Scales so that the loudest sample is `peak` (a silent buffer stays silent).
void normalise(AudioBuffer& buffer, float peak);

// Raised-cosine fades over the first and last seconds given.
void fadeEdges(AudioBuffer& buffer, double fadeIn, double fadeOut);

// For a sound rendered `loopFrames` long plus a tail: adds the tail (release, echo) onto the start
// and cuts the buffer to loopFrames, so played end to start the sound goes on unbroken.
void wrapTail(AudioBuffer& buffer, size_t loopFrames);

// For a steady sound rendered `loopFrames` plus at least `overlapFrames` more: crossfades what
// follows the loop point over the start, then cuts to loopFrames, so the last sample leads into the
// first as it did into the one after it. The crossfade keeps the level even whether the two ends
// are alike (a tone) or unrelated (noise).
void crossfadeLoop(AudioBuffer& buffer, size_t loopFrames, size_t overlapFrames);

} // namespace velmora::tools
