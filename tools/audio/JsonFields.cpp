/*
 * Checks a JSON object's fields as they are read and throws SourceError, with the field's place,
 * at the first that is missing, mistyped or out of range. The typed look-ups go through find(),
 * which records the key, and finish() later compares that record with the keys present. So
 * finish() must come after the last look-up, and a key that was only tested with has() still
 * counts as unknown.
 */
#include "JsonFields.h"

#include <sstream>

namespace velmora::tools {

namespace {

std::string shown(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

double numberIn(const nlohmann::json& value, const std::string& place, double min, double max) {
    if (!value.is_number()) {
        throw SourceError(place + " must be a number (got " + value.dump() + ")");
    }
    double number = value.get<double>();
    // Written as a negated test so that a NaN, which fails every comparison, is refused too.
    if (!(number >= min && number <= max)) {
        throw SourceError(place + " must be between " + shown(min) + " and " + shown(max) + " (got " +
                          shown(number) + ")");
    }
    return number;
}

// Keeps a reference to the JSON, not a copy, so the JSON must outlive this object.
JsonFields::JsonFields(const nlohmann::json& object, std::string where)
    : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) {
        throw SourceError((where_.empty() ? std::string("the file") : where_) +
                          " must be a JSON object (got " + object_.dump().substr(0, 40) + ")");
    }
}

bool JsonFields::has(const char* key) const {
    return object_.contains(key);
}

const nlohmann::json* JsonFields::find(const char* key) {
    known_.insert(key);
    auto found = object_.find(key);
    return found == object_.end() ? nullptr : &*found;
}

std::string JsonFields::place(const char* key) const {
    return where_.empty() ? std::string("\"") + key + "\"" : where_ + "." + key;
}

// The fallback is not range-checked, so a caller can use a value outside the range, such as 0
// where the minimum is 50, to mean that nothing was given.
double JsonFields::number(const char* key, double fallback, double min, double max) {
    const auto* value = find(key);
    return value ? numberIn(*value, place(key), min, max) : fallback;
}

double JsonFields::requiredNumber(const char* key, double min, double max) {
    const auto* value = find(key);
    if (!value) {
        throw SourceError(place(key) + " is missing (a number between " + shown(min) + " and " + shown(max) +
                          ")");
    }
    return numberIn(*value, place(key), min, max);
}

int JsonFields::integer(const char* key, int fallback, int min, int max) {
    const auto* value = find(key);
    if (!value) {
        return fallback;
    }
    if (!value->is_number_integer()) {
        throw SourceError(place(key) + " must be a whole number (got " + value->dump() + ")");
    }
    // The range is checked on the double before the cast, so 5000000000 is refused instead of
    // overflowing an int. 4.0 has already failed above, because the parser stores it as a
    // floating-point number.
    return static_cast<int>(numberIn(*value, place(key), min, max));
}

bool JsonFields::flag(const char* key, bool fallback) {
    const auto* value = find(key);
    if (!value) {
        return fallback;
    }
    if (!value->is_boolean()) {
        throw SourceError(place(key) + " must be true or false (got " + value->dump() + ")");
    }
    return value->get<bool>();
}

std::string JsonFields::text(const char* key, const std::string& fallback) {
    const auto* value = find(key);
    if (!value) {
        return fallback;
    }
    if (!value->is_string()) {
        throw SourceError(place(key) + " must be a string (got " + value->dump() + ")");
    }
    return value->get<std::string>();
}

std::string JsonFields::requiredText(const char* key) {
    // An absent key must be told from an empty string, which is accepted.
    if (!has(key)) {
        known_.insert(key);
        throw SourceError(place(key) + " is missing");
    }
    return text(key, "");
}

// The fallback goes through the same comparison, so it has to be one of the allowed words.
std::string JsonFields::choice(const char* key, const std::string& fallback,
                               std::initializer_list<const char*> allowed) {
    std::string value = text(key, fallback);
    std::string list;
    for (const char* word : allowed) {
        if (value == word) {
            return value;
        }
        list += (list.empty() ? "" : ", ") + std::string(word);
    }
    throw SourceError(place(key) + " must be one of " + list + " (got \"" + value + "\")");
}

void JsonFields::finish() const {
    std::string unknown;
    for (const auto& [key, value] : object_.items()) {
        if (!known_.contains(key)) {
            unknown += (unknown.empty() ? "\"" : ", \"") + key + "\"";
        }
    }
    if (!unknown.empty()) {
        throw SourceError((where_.empty() ? std::string("the file") : where_) + " has unknown key " +
                          unknown);
    }
}

} // namespace velmora::tools
