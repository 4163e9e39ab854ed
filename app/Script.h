// A play script for the script runner: one command a line, '#' starts a comment. Points are
// design points of the 640 × 960 frame, origin lower-left.
//
//   wait S | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 N [S] | back
//   setting KEY bool|int|string VALUE | reply NAME JSON | shot NAME | tree NAME
//
// A KEY that holds a type word is written in double quotes: setting "Final int" int 2. Bounds
// keep a run finite and its records apart: a wait of at most kMaxWaitSeconds, a drag of at most
// kMaxDragMoves moves over at most kMaxDragSeconds, points within ±kMaxCoordinate, names of
// letters, digits, '-', '_' and '.' that are not the run's own records and are used once.
#pragma once

#include "engine/core/Value.h"

#include <string>
#include <vector>

namespace app {

inline constexpr double kMaxWaitSeconds = 3600;
inline constexpr double kMaxDragSeconds = 600;
inline constexpr int kMaxDragMoves = 100000;
inline constexpr double kMaxCoordinate = 10000;
inline constexpr size_t kMaxNameLength = 100;
inline constexpr size_t kMaxScriptBytes = 16u << 20;

struct ScriptCommand {
    enum class Kind { Wait, Down, Move, Up, Tap, Drag, Back, Setting, Reply, Shot, Tree } kind;
    int line = 0;
    double seconds = 0;   // wait; drag (negative: one move a frame)
    float x1 = 0, y1 = 0; // down, move, up, tap; drag start
    float x2 = 0, y2 = 0; // drag end
    int moves = 0;        // drag
    std::string key;      // setting key; reply handler name; shot and tree file name
    std::string type;     // setting: "bool", "int" or "string"
    std::string value;    // setting value; reply JSON text
    engine::Value reply;  // reply: the JSON as a Value
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error; // "line N: what is wrong"; empty when the script is good
    bool ok() const { return error.empty(); }
};

ScriptParseResult parseScript(const std::string& text);

} // namespace app
