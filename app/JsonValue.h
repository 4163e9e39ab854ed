// Conversions between JSON (script replies, records) and the engine's Value, keeping integers,
// floats, booleans and strings apart.
#pragma once

#include "engine/core/Value.h"

#include <nlohmann/json.hpp>
#include <string>

namespace app {

// A reply is a small dictionary; anything nested deeper than this is refused, not followed down
// the stack.
inline constexpr int kMaxJsonDepth = 64;
inline constexpr size_t kMaxJsonBytes = 1u << 20;

// The Value of `json`; a null Value with `error` saying why when it nests deeper than kMaxJsonDepth.
engine::Value valueFromJson(const nlohmann::json& json, std::string& error);
// Parses `text` and converts it; false with `error` for text that is too long, not JSON or too deep.
bool parseJsonValue(const std::string& text, engine::Value& value, std::string& error);
nlohmann::json jsonFromValue(const engine::Value& value);

// `json` as text for the records: bytes that are not UTF-8 (a key or picture path from an
// outside file) become U+FFFD instead of stopping the writer.
std::string jsonText(const nlohmann::json& json, int indent = -1);

// True when `text` is valid UTF-8.
bool isUtf8(const std::string& text);

} // namespace app
