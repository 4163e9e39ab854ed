#include "app/JsonValue.h"

namespace app {

engine::Value valueFromJson(const nlohmann::json& json) {
    using engine::Value;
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
            array.push_back(valueFromJson(item));
        }
        return Value(std::move(array));
    }
    case nlohmann::json::value_t::object: {
        engine::ValueMap map;
        for (const auto& [key, item] : json.items()) {
            map[key] = valueFromJson(item);
        }
        return Value(std::move(map));
    }
    default:
        return Value();
    }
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

} // namespace app
