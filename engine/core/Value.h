// One property value: the type property lists read into, settings defaults are given in and host
// messages carry. Conversions never fail: asking a value for a kind it does not hold gives that
// kind's zero, the way a missing key of a data file reads.
#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// What the value's conversions use where the standard library has no floating-point from_chars
// and to_chars (the browser build's): the C library's, read and written as from_chars and
// to_chars would. Here so both can be checked against the standard's where it has them.
namespace numbers {
// The leading number of `text`, false when there is none; `length` is how much of `text` it took.
bool parseDoubleWithC(std::string_view text, double& result, size_t& length);
// The shortest text that reads back as `d`.
std::string shortestTextWithC(double d);
} // namespace numbers

class Value;
using ValueArray = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Int, Float, String, Array, Map };

    Value() = default;
    Value(bool b) : data_(b) {}
    Value(int i) : data_(static_cast<int64_t>(i)) {}
    Value(int64_t i) : data_(i) {}
    Value(float f) : data_(static_cast<double>(f)) {}
    Value(double d) : data_(d) {}
    Value(const char* s) : data_(std::string(s ? s : "")) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(ValueArray a) : data_(std::make_shared<ValueArray>(std::move(a))) {}
    Value(ValueMap m) : data_(std::make_shared<ValueMap>(std::move(m))) {}
    // Out of line on purpose: inlined, GCC 12 reports the variant's inactive members as
    // "may be used uninitialized" wherever a temporary Value is moved (a false alarm that
    // -Werror turns into a broken build).
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isMap() const { return type() == Type::Map; }
    bool isArray() const { return type() == Type::Array; }

    // Numbers convert between each other; a string converts as its leading number ("12px" → 12);
    // anything else gives 0 / false / empty.
    int asInt() const;
    int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;
    // A point written as "{x,y}"; any other text (or a non-string) gives (0, 0).
    Vec2 asPoint() const;

    // The held array or map, or an empty one when the value holds something else.
    const ValueArray& asArray() const;
    const ValueMap& asMap() const;
    ValueArray& asArray(); // turns the value into an array first if needed
    ValueMap& asMap();     // turns the value into a map first if needed

    // Map look-up: the value under the key, or a null value when absent (so `v["k"].asInt()` is 0).
    const Value& operator[](const std::string& key) const;
    bool has(const std::string& key) const;
    // Array element, or a null value when out of range.
    const Value& at(size_t index) const;
    size_t size() const; // elements of an array or map, else 0

    bool operator==(const Value& other) const;

    // JSON text of the value (for logs and records); integers stay integers, booleans booleans.
    std::string toJson() const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<ValueArray>,
                 std::shared_ptr<ValueMap>>
        data_;
};

// Parses "{x,y}" (spaces allowed) into a point; false when the text is not of that form.
bool parsePoint(const std::string& text, Vec2& out);

} // namespace engine
