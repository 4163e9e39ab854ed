// Script lines: any text through the script reader; what it accepts must be within its bounds.
#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

// The parser may turn down whatever it likes; the checks below apply to the commands it returns,
// each on its own.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const app::ScriptParseResult result =
        app::parseScript(std::string(reinterpret_cast<const char*>(data), size));
    for (const app::ScriptCommand& c : result.commands) {
        const bool finite = std::isfinite(c.seconds) && std::isfinite(c.x1) && std::isfinite(c.y1) &&
                            std::isfinite(c.x2) && std::isfinite(c.y2);
        // The command's kind is not looked at here, so seconds is held to the larger of the wait
        // and drag limits. Coordinates are compared by magnitude, which bounds them on both sides
        // of zero.
        const bool bounded = c.seconds <= std::max(app::kMaxWaitSeconds, app::kMaxDragSeconds) &&
                             std::abs(c.x1) <= app::kMaxCoordinate && std::abs(c.y1) <= app::kMaxCoordinate &&
                             std::abs(c.x2) <= app::kMaxCoordinate && std::abs(c.y2) <= app::kMaxCoordinate &&
                             c.moves <= app::kMaxDragMoves;
        // Keys of kinds other than Shot and Tree pass unchecked. For those two, "../a" fails on
        // its slash and ".a" on its leading dot.
        const bool plainName =
            (c.kind != app::ScriptCommand::Kind::Shot && c.kind != app::ScriptCommand::Kind::Tree) ||
            (c.key.find('/') == std::string::npos && c.key.find('\0') == std::string::npos &&
             !c.key.empty() && c.key[0] != '.');
        // The abort is what makes the fuzzer record the input as a failure; returning would count
        // as a pass.
        if (!finite || !bounded || !plainName) {
            std::abort();
        }
    }
    return 0;
}
