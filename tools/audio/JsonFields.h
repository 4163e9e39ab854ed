// One JSON object of a sound recipe or a tune being read: typed look-ups with defaults and ranges
// that name the field's place when something is wrong, and a final check that no unknown key
// was given, so a misspelt field is reported instead of silently ignored.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

namespace velmora::tools {

// What is wrong with a source file; the message says where in the file and what was expected.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonFields {
public:
    // `where` names the object in messages, e.g. "layers[2]".
    JsonFields(const nlohmann::json& object, std::string where);

    bool has(const char* key) const;
    // The value of key or nullptr; either way the key counts as known.
    const nlohmann::json* find(const char* key);

    double number(const char* key, double fallback, double min, double max);
    double requiredNumber(const char* key, double min, double max);
    int integer(const char* key, int fallback, int min, int max);
    bool flag(const char* key, bool fallback);
    std::string text(const char* key, const std::string& fallback);
    std::string requiredText(const char* key);
    // One of the allowed words.
    std::string choice(const char* key, const std::string& fallback,
                       std::initializer_list<const char*> allowed);

    // "where.key", for messages about a field's content.
    std::string place(const char* key) const;
    const std::string& where() const { return where_; }

    // Throws naming every key that no look-up asked for.
    void finish() const;

private:
    const nlohmann::json& object_;
    std::string where_;
    std::set<std::string> known_;
};

// A number read from a JSON value that must be one, in [min, max]; place names it in messages.
double numberIn(const nlohmann::json& value, const std::string& place, double min, double max);

} // namespace velmora::tools
