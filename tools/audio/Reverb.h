// A small, soft room for the music: eight damped comb filters into four all-pass filters per
// channel (the classic Schroeder layout), the right channel's delays a little longer than the
// left's so the tail spreads across the stereo field.
#pragma once

#include <cstddef>
#include <vector>

namespace velmora::tools {

class Reverb {
public:
    // size 0..1 sets how long the tail is, damping 0..1 how quickly its highs die away.
    Reverb(int rate, double size, double damping);

    // The wet signal only; the caller mixes it with the dry one.
    void process(float inLeft, float inRight, float& outLeft, float& outRight);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t index = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t index = 0;
    };
    float comb(Comb& c, float input);
    static float allPass(AllPass& a, float input);

    Comb combs_[2][8];
    AllPass allPasses_[2][4];
    float feedback_;
    float damping_;
};

} // namespace velmora::tools
