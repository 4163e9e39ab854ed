// A (source, destination) blend factor pair, named with the standard GL factor values, that says
// how a sprite or a dot brush combines with what is already drawn. The same two factors apply to
// colour and to alpha, with addition as the operation. Textures are premultiplied, so the normal
// pair is (ONE, ONE_MINUS_SRC_ALPHA).
#pragma once

#include <string>

namespace engine {

// The GL factor values, so game code can name a pair the way the GL names it without seeing GL.
namespace gl {
inline constexpr unsigned ZERO = 0;
inline constexpr unsigned ONE = 1;
inline constexpr unsigned SRC_COLOR = 0x0300;
inline constexpr unsigned ONE_MINUS_SRC_COLOR = 0x0301;
inline constexpr unsigned SRC_ALPHA = 0x0302;
inline constexpr unsigned ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr unsigned DST_ALPHA = 0x0304;
inline constexpr unsigned ONE_MINUS_DST_ALPHA = 0x0305;
inline constexpr unsigned DST_COLOR = 0x0306;
inline constexpr unsigned ONE_MINUS_DST_COLOR = 0x0307;
} // namespace gl

struct BlendPair {
    unsigned src = gl::ONE;
    unsigned dst = gl::ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendPair&) const = default;

    // Premultiplied "over": the default of sprites, canvases and painting brushes.
    static constexpr BlendPair normal() { return {gl::ONE, gl::ONE_MINUS_SRC_ALPHA}; }
    // Adds light: particles.
    static constexpr BlendPair additive() { return {gl::ONE, gl::ONE}; }
    // Keeps the destination times (1 - source alpha): erasing brushes and stamps.
    static constexpr BlendPair erase() { return {gl::ZERO, gl::ONE_MINUS_SRC_ALPHA}; }
    // Replaces the destination by the source scaled by the destination's alpha: reveal masks.
    static constexpr BlendPair maskByDestination() { return {gl::DST_ALPHA, gl::ZERO}; }

    // "GL_ONE, GL_ONE_MINUS_SRC_ALPHA"; unknown values are written in hex.
    std::string describe() const;
};

// The GL name of one factor ("GL_DST_ALPHA"), or an empty string for a value that is not a factor.
const char* blendFactorName(unsigned factor);

} // namespace engine
