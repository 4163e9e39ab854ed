/*
 * Turns blend factors into readable text: describe joins two factorText results, which use the GL
 * name where blendFactorName knows one and hex otherwise.
 */
#include "engine/render/BlendPair.h"

#include <cstdio>

namespace engine {

const char* blendFactorName(unsigned factor) {
    switch (factor) {
    case gl::ZERO:
        return "GL_ZERO";
    case gl::ONE:
        return "GL_ONE";
    case gl::SRC_COLOR:
        return "GL_SRC_COLOR";
    case gl::ONE_MINUS_SRC_COLOR:
        return "GL_ONE_MINUS_SRC_COLOR";
    case gl::SRC_ALPHA:
        return "GL_SRC_ALPHA";
    case gl::ONE_MINUS_SRC_ALPHA:
        return "GL_ONE_MINUS_SRC_ALPHA";
    case gl::DST_ALPHA:
        return "GL_DST_ALPHA";
    case gl::ONE_MINUS_DST_ALPHA:
        return "GL_ONE_MINUS_DST_ALPHA";
    case gl::DST_COLOR:
        return "GL_DST_COLOR";
    case gl::ONE_MINUS_DST_COLOR:
        return "GL_ONE_MINUS_DST_COLOR";
    default:
        return "";
    }
}

static std::string factorText(unsigned factor) {
    const char* name = blendFactorName(factor);
    if (*name) {
        return name;
    }
    // Room for 0x, the eight digits of a 32-bit value and the terminator; %04X only sets a minimum
    // width, so 5 becomes 0x0005.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", factor);
    return hex;
}

std::string BlendPair::describe() const {
    return factorText(src) + ", " + factorText(dst);
}

} // namespace engine
