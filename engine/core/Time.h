// Game time is advanced in fixed float steps; a step that lands within kTimeEpsilon seconds of an
// action's, timer's or transition's end counts as reaching it, so no timer ends a frame late.
#pragma once

namespace engine {

constexpr double kTimeEpsilon = 1e-6;

} // namespace engine
