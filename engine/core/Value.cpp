/*
 * Converts between the kinds of data a Value holds: null, bool, 64-bit integer, double, text,
 * array and map. A read that does not fit the kind gives zero, false, empty text or a shared empty
 * object instead of an error, so callers can chain lookups without checks. Numbers in text are
 * trimmed, freed of a leading plus and read as far as they go, as integers first where an integer
 * is wanted. Containers sit behind shared pointers and are cloned when a writer asks for one that
 * is still shared.
 */
#include "engine/core/Value.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace numbers {

// Does the work of from_chars with strtod, giving the number and how many characters it took. Only
// the first 400 characters are looked at, and on false both outputs are left untouched.
bool parseDoubleWithC(std::string_view text, double& result, size_t& length) {
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text.substr(0, 400));
    const char* start = copy.c_str();
    // from_chars reads neither blanks nor a '+' first, nor hexadecimal: "0x10" is the 0 before
    // the x.
    if (copy.empty() || isspace(static_cast<unsigned char>(copy[0])) || copy[0] == '+') {
        return false;
    }
    const size_t digits = copy[0] == '-' ? 1 : 0;
    // strtod would read "0x10" as 16. Here it gives 0 with length 1, and "-0x10" gives -0.0 with
    // length 2.
    if (copy.size() > digits + 1 && copy[digits] == '0' &&
        (copy[digits + 1] == 'x' || copy[digits + 1] == 'X')) {
        result = copy[0] == '-' ? -0.0 : 0.0;
        length = digits + 1;
        return true;
    }
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be taken for this call's.
    errno = 0;
    const double read = std::strtod(start, &end);
    // from_chars also leaves unread a number too large or too small to hold at all (a subnormal
    // one it reads, though strtod says ERANGE for it too).
    if (end == start || (errno == ERANGE && (std::isinf(read) || read == 0))) {
        return false;
    }
    result = read;
    length = size_t(end - start);
    return true;
}

// Adds digits until the text reads back as the same double: 0.1 stops at one digit, while 0.1 +
// 0.2 needs all 17 (0.30000000000000004). 17 digits are enough for every finite double.
std::string shortestTextWithC(double d) {
    char buffer[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, d);
        if (std::strtod(buffer, nullptr) == d) {
            break;
        }
    }
    return buffer;
}

} // namespace numbers

namespace {

// Static, so that lookups returning a reference still have something to refer to when they find
// nothing.
const Value& nullValue() {
    static const Value null;
    return null;
}

const ValueArray& emptyArray() {
    static const ValueArray empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

// A fixed set of blanks, independent of the current C locale.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// from_chars takes no leading '+', which hand-written data files do use.
std::string_view skipPlus(std::string_view text) {
    // "+-5" keeps its plus and so fails to parse, rather than being read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
bool parseDouble(std::string_view text, double& result, size_t& length) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    length = size_t(end - text.data());
    return ec == std::errc();
}

std::string shortestText(double d) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}
#else
// The browser build's standard library has no floating-point from_chars and to_chars.
bool parseDouble(std::string_view text, double& result, size_t& length) {
    return numbers::parseDoubleWithC(text, result, length);
}

std::string shortestText(double d) {
    return numbers::shortestTextWithC(d);
}
#endif

// The leading number of a text as a double; `consumedAll` says whether nothing but blanks follow.
double leadingDouble(std::string_view text, bool& consumedAll) {
    text = skipPlus(trim(text));
    double result = 0;
    size_t length = 0;
    if (!parseDouble(text, result, length)) {
        // A number too large for a double, such as "1e999", ends here as well and reads as 0.
        consumedAll = false;
        return 0;
    }
    // Trailing blanks are already trimmed, so any difference is other text: "12px" gives 12 with
    // length 2 of 4, hence false.
    consumedAll = length == text.size();
    return result;
}

int64_t doubleToInt64(double d) {
    if (std::isnan(d)) {
        return 0;
    }
    // Saturate instead of the undefined behaviour of an out-of-range cast.
    constexpr double lo = static_cast<double>(std::numeric_limits<int64_t>::min());
    // The largest int64_t, 2^63 - 1, has no exact double and rounds up to 2^63, which would itself
    // overflow the cast; this is why the test below is >= and not >.
    constexpr double hi = static_cast<double>(std::numeric_limits<int64_t>::max());
    if (d <= lo) {
        return std::numeric_limits<int64_t>::min();
    }
    if (d >= hi) {
        return std::numeric_limits<int64_t>::max();
    }
    // Cuts toward zero: 2.7 gives 2 and -2.7 gives -2.
    return static_cast<int64_t>(d);
}

// Tries an integer first because a double is exact only up to 2^53: 9007199254740993 would come
// back as 9007199254740992.
int64_t leadingInt64(std::string_view text) {
    text = skipPlus(trim(text));
    int64_t result = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The integer parser stops at the dot of "2.5" and the e of "1e3", which would turn 1000 into
    // 1. In "3 lives" it stops at a blank, and 3 stands.
    const bool fractionFollows =
        ec == std::errc() && end != text.data() + text.size() && (*end == '.' || *end == 'e' || *end == 'E');
    if (ec == std::errc() && !fractionFollows) {
        return result;
    }
    // "2.5", "1e3", ".5" and numbers too wide for 64 bits go the floating-point way.
    bool all = false;
    // Twenty nines overflow the integer parser, read as about 1e20 and saturate to the largest
    // int64_t.
    return doubleToInt64(leadingDouble(text, all));
}

std::string formatDouble(double d) {
    // Gives every NaN the same text, whatever its sign bit.
    if (std::isnan(d)) {
        return "nan";
    }
    return shortestText(d);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal would otherwise read past a shorter b. The
    // casts matter too: tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

nlohmann::json toJsonTree(const Value& value) {
    switch (value.type()) {
    case Value::Type::Null:
        return nullptr;
    case Value::Type::Bool:
        return value.asBool();
    case Value::Type::Int:
        return value.asInt64();
    case Value::Type::Float:
        // JSON has no infinity or NaN; the library writes both as null.
        return value.asDouble();
    case Value::Type::String:
        return value.asString();
    case Value::Type::Array: {
        // Created explicitly as an array so that an empty one is written as [] and not null; the
        // map case does the same for {}.
        nlohmann::json array = nlohmann::json::array();
        for (const Value& element : value.asArray()) {
            array.push_back(toJsonTree(element));
        }
        return array;
    }
    case Value::Type::Map: {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, element] : value.asMap()) {
            object[key] = toJsonTree(element);
        }
        return object;
    }
    }
    return nullptr;
}

} // namespace

Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

// Saturates instead of wrapping: 3000000000 gives 2147483647.
int Value::asInt() const {
    const int64_t wide = asInt64();
    return static_cast<int>(
        std::clamp<int64_t>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int64_t Value::asInt64() const {
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(data_) ? 1 : 0;
    case Type::Int:
        return std::get<int64_t>(data_);
    case Type::Float:
        return doubleToInt64(std::get<double>(data_));
    case Type::String:
        return leadingInt64(std::get<std::string>(data_));
    default:
        return 0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(data_) ? 1.0 : 0.0;
    case Type::Int:
        return static_cast<double>(std::get<int64_t>(data_));
    case Type::Float:
        return std::get<double>(data_);
    case Type::String: {
        bool all = false;
        return leadingDouble(std::get<std::string>(data_), all);
    }
    default:
        return 0;
    }
}

bool Value::asBool() const {
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(data_);
    case Type::Int:
        return std::get<int64_t>(data_) != 0;
    case Type::Float:
        return std::get<double>(data_) != 0.0;
    case Type::String: {
        // Only these three words count as true, so the text "2" is false although the integer 2 is
        // true.
        const std::string_view text = trim(std::get<std::string>(data_));
        return equalsIgnoringCase(text, "true") || equalsIgnoringCase(text, "yes") || text == "1";
    }
    default:
        return false;
    }
}

std::string Value::asString() const {
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(data_) ? "true" : "false";
    case Type::Int:
        return std::to_string(std::get<int64_t>(data_));
    case Type::Float:
        // A whole number loses its fraction: 2.0 becomes "2".
        return formatDouble(std::get<double>(data_));
    case Type::String:
        return std::get<std::string>(data_);
    default:
        return {};
    }
}

// Other kinds and malformed text both give a default Vec2; use parsePoint where a failure must be
// told apart.
Vec2 Value::asPoint() const {
    Vec2 point;
    if (type() == Type::String && parsePoint(std::get<std::string>(data_), point)) {
        return point;
    }
    return {};
}

const ValueArray& Value::asArray() const {
    return type() == Type::Array ? *std::get<std::shared_ptr<ValueArray>>(data_) : emptyArray();
}

const ValueMap& Value::asMap() const {
    return type() == Type::Map ? *std::get<std::shared_ptr<ValueMap>>(data_) : emptyMap();
}

// Copies share their containers; a write through one of them first takes its own copy, so a
// Value behaves like a plain value however it was copied.
ValueArray& Value::asArray() {
    // Any other kind is replaced by an empty array and its old content dropped. A non-const Value
    // picks this overload even for a plain read, so read through a const reference.
    if (type() != Type::Array) {
        data_ = std::make_shared<ValueArray>();
    }
    auto& shared = std::get<std::shared_ptr<ValueArray>>(data_);
    // After b = a the count is 2, so the first b.asArray() clones and a keeps its elements. Nested
    // containers stay shared until they are written in turn. The check happens only in this call,
    // so ask again for the reference after copying the Value.
    if (shared.use_count() > 1) {
        shared = std::make_shared<ValueArray>(*shared);
    }
    return *shared;
}

ValueMap& Value::asMap() {
    if (type() != Type::Map) {
        data_ = std::make_shared<ValueMap>();
    }
    auto& shared = std::get<std::shared_ptr<ValueMap>>(data_);
    if (shared.use_count() > 1) {
        shared = std::make_shared<ValueMap>(*shared);
    }
    return *shared;
}

// Unlike std::map's operator[], a missing key inserts nothing and gives the null value, so
// value["a"]["b"] works even when "a" is absent.
const Value& Value::operator[](const std::string& key) const {
    if (type() != Type::Map) {
        return nullValue();
    }
    const ValueMap& map = *std::get<std::shared_ptr<ValueMap>>(data_);
    auto found = map.find(key);
    return found == map.end() ? nullValue() : found->second;
}

// Tells a key stored with a null value from a missing one, which operator[] cannot.
bool Value::has(const std::string& key) const {
    return type() == Type::Map && std::get<std::shared_ptr<ValueMap>>(data_)->count(key) > 0;
}

const Value& Value::at(size_t index) const {
    if (type() != Type::Array) {
        return nullValue();
    }
    const ValueArray& array = *std::get<std::shared_ptr<ValueArray>>(data_);
    return index < array.size() ? array[index] : nullValue();
}

// Counts elements of containers only; text has size 0, whatever its length.
size_t Value::size() const {
    switch (type()) {
    case Type::Array:
        return std::get<std::shared_ptr<ValueArray>>(data_)->size();
    case Type::Map:
        return std::get<std::shared_ptr<ValueMap>>(data_)->size();
    default:
        return 0;
    }
}

bool Value::operator==(const Value& other) const {
    // Kinds are not converted, so the integer 1 and the double 1.0 differ.
    if (type() != other.type()) {
        return false;
    }
    switch (type()) {
    case Type::Array:
        // Compares the elements; comparing data_ would compare the shared pointers, and equal
        // arrays built separately would differ.
        return asArray() == other.asArray();
    case Type::Map:
        return asMap() == other.asMap();
    default:
        return data_ == other.data_;
    }
}

// Writes everything on one line and leaves non-ASCII characters unescaped.
std::string Value::toJson() const {
    // Replace rather than throw on text that is not UTF-8: a log line must never take the game down.
    return toJsonTree(*this).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Reads "{x, y}" with blanks allowed around each part: " { 10 , -2.5 } " gives (10, -2.5). On
// false, out is unchanged.
bool parsePoint(const std::string& text, Vec2& out) {
    std::string_view body = trim(text);
    if (body.size() < 2 || body.front() != '{' || body.back() != '}') {
        return false;
    }
    body = body.substr(1, body.size() - 2);
    const size_t comma = body.find(',');
    // Exactly one comma is accepted, which also turns away nested forms such as "{{1,2},{3,4}}".
    if (comma == std::string_view::npos || body.find(',', comma + 1) != std::string_view::npos) {
        return false;
    }
    bool xWhole = false;
    bool yWhole = false;
    const double x = leadingDouble(body.substr(0, comma), xWhole);
    const double y = leadingDouble(body.substr(comma + 1), yWhole);
    // Both halves must be whole numbers in the sense of nothing left over: "{1px,2}" and "{,5}"
    // fail here, and so does "{inf,0}", which parses but is not finite.
    if (!xWhole || !yWhole || !std::isfinite(x) || !std::isfinite(y)) {
        return false;
    }
    out = Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

} // namespace engine
