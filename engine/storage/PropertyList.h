// Property-list files (XML or binary) read into and written from Values: the format of data
// files and particle descriptions. Dictionaries become maps, arrays arrays, integers ints,
// reals floats; booleans and strings stay as they are; data and dates become strings (the raw
// bytes, and ISO 8601 text in UTC).
#pragma once

#include "engine/core/Value.h"

#include <cstddef>
#include <string>

namespace engine {

// Outside files are read within bounds, so a hostile one costs a refusal, not the stack or the
// memory: its size, how deep its arrays and dictionaries nest, and (for binary lists, whose
// objects may be shared) how many values it unfolds into.
inline constexpr size_t kMaxPropertyListBytes = 4u << 20;
inline constexpr int kMaxPropertyListDepth = 64;
inline constexpr size_t kMaxPropertyListValues = 200000;

// The file's content, or a null Value with `error` naming the file and what is wrong with it.
Value readPropertyList(const std::string& path, std::string& error);

// As readPropertyList for bytes already in memory; `nameForErrors` names them in the message.
Value parsePropertyList(const std::string& bytes, const std::string& nameForErrors, std::string& error);

enum class PropertyListFormat { Xml, Binary };

// Writes `value` whole or not at all (through a temporary file renamed over the target). A null
// Value anywhere cannot be written and is refused with an error naming where it sits.
bool writePropertyList(const std::string& path, const Value& value, std::string& error,
                       PropertyListFormat format = PropertyListFormat::Xml);

} // namespace engine
