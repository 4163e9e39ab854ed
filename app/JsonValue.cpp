/*
 * Walks a JSON tree to build engine values, and walks engine values to build JSON, with one
 * recursive call per nesting level. Incoming text passes a size limit, then the parser, then a
 * depth limit that bounds the recursion. Failure on the way in is signalled by a non-empty error
 * string, and each level stops as soon as it sees one.
 */
#include "app/JsonValue.h"

namespace app {

namespace {

// error must be empty on entry, because the loops take any text in it as a failure;
// valueFromJson() clears it.
engine::Value convert(const nlohmann::json& json, int depth, std::string& error) {
    using engine::Value;
    // The root is level 1, so 64 nested arrays pass when the innermost is empty, while a number
    // inside it is level 65 and refused.
    if (depth > kMaxJsonDepth) {
        error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return Value();
    }
    switch (json.type()) {
    case nlohmann::json::value_t::boolean:
        return Value(json.get<bool>());
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return Value(json.get<int64_t>());
    case nlohmann::json::value_t::number_float:
        return Value(json.get<double>());
    case nlohmann::json::value_t::string:
        return Value(json.get<std::string>());
    case nlohmann::json::value_t::array: {
        engine::ValueArray array;
        for (const auto& item : json) {
            array.push_back(convert(item, depth + 1, error));
            if (!error.empty()) {
                return Value();
            }
        }
        return Value(std::move(array));
    }
    case nlohmann::json::value_t::object: {
        engine::ValueMap map;
        for (const auto& [key, item] : json.items()) {
            map[key] = convert(item, depth + 1, error);
            if (!error.empty()) {
                return Value();
            }
        }
        return Value(std::move(map));
    }
    default:
        // JSON null lands here: a null Value with no error, so callers must look at error to tell
        // it from a failure.
        return Value();
    }
}

} // namespace

engine::Value valueFromJson(const nlohmann::json& json, std::string& error) {
    error.clear();
    return convert(json, 1, error);
}

bool parseJsonValue(const std::string& text, engine::Value& value, std::string& error) {
    if (text.size() > kMaxJsonBytes) {
        error = "JSON longer than " + std::to_string(kMaxJsonBytes) + " bytes";
        return false;
    }
    // The parser keeps its own stack on the heap, so depth is checked on the tree it built.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON";
        return false;
    }
    // Text that is too deep leaves a null Value here; the two earlier failures leave value
    // untouched.
    value = valueFromJson(json, error);
    return error.empty();
}

nlohmann::json jsonFromValue(const engine::Value& value) {
    using Type = engine::Value::Type;
    switch (value.type()) {
    case Type::Bool:
        return value.asBool();
    case Type::Int:
        return value.asInt64();
    case Type::Float:
        return value.asDouble();
    case Type::String:
        return value.asString();
    case Type::Array: {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& item : value.asArray()) {
            array.push_back(jsonFromValue(item));
        }
        return array;
    }
    case Type::Map: {
        // Made an object explicitly, so an empty map is written as {} and not null.
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, item] : value.asMap()) {
            object[key] = jsonFromValue(item);
        }
        return object;
    }
    case Type::Null:
        break;
    }
    return nullptr;
}

std::string jsonText(const nlohmann::json& json, int indent) {
    return json.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool isUtf8(const std::string& text) {
    // The writer's strict mode is the check: it refuses exactly the bytes that are not UTF-8.
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

} // namespace app
