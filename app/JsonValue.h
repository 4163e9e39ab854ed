// Conversions between JSON (script replies, records) and the engine's Value, keeping integers,
// floats, booleans and strings apart.
#pragma once

#include "engine/core/Value.h"

#include <nlohmann/json.hpp>

namespace app {

engine::Value valueFromJson(const nlohmann::json& json);
nlohmann::json jsonFromValue(const engine::Value& value);

} // namespace app
