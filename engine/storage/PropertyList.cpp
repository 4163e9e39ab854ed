#include "engine/storage/PropertyList.h"

#include "engine/storage/FileService.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <plist/plist.h>
#include <unistd.h>

namespace engine {

namespace {

// Property-list dates count seconds from 2001-01-01 00:00:00 UTC.
constexpr int64_t kPlistEpochInUnixSeconds = 978307200;

struct PlistDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

std::string dateText(plist_t node) {
    int32_t seconds = 0;
    int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    const std::time_t unixTime = static_cast<std::time_t>(kPlistEpochInUnixSeconds + seconds);
    std::tm parts{};
    gmtime_r(&unixTime, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return buffer;
}

Value toValue(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Value(b != 0);
    }
    case PLIST_UINT: {
        // The library keeps negative integers as their two's complement in an unsigned field.
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        return Value(static_cast<int64_t>(u));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return Value(d);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return Value(text ? std::string(text, length) : std::string());
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return Value(bytes ? std::string(bytes, length) : std::string());
    }
    case PLIST_DATE:
        return Value(dateText(node));
    case PLIST_UID: {
        uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        return Value(static_cast<int64_t>(uid));
    }
    case PLIST_ARRAY: {
        ValueArray array;
        const uint32_t count = plist_array_get_size(node);
        array.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            array.emplace_back(toValue(plist_array_get_item(node, i)));
        }
        return Value(std::move(array));
    }
    case PLIST_DICT: {
        ValueMap map;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &key, &item);
            if (!item) {
                std::free(key);
                break;
            }
            map.insert_or_assign(key ? std::string(key) : std::string(), toValue(item));
            std::free(key);
        }
        std::free(iter);
        return Value(std::move(map));
    }
    default:
        return Value();
    }
}

// Builds the plist tree for `value`; on a null Value sets `error` to where it sits.
plist_t toPlist(const Value& value, const std::string& where, std::string& error) {
    switch (value.type()) {
    case Value::Type::Null:
        error = "null value at " + where;
        return nullptr;
    case Value::Type::Bool:
        return plist_new_bool(value.asBool() ? 1 : 0);
    case Value::Type::Int:
        return plist_new_uint(static_cast<uint64_t>(value.asInt64()));
    case Value::Type::Float:
        return plist_new_real(value.asDouble());
    case Value::Type::String:
        return plist_new_string(value.asString().c_str());
    case Value::Type::Array: {
        PlistHandle array(plist_new_array());
        const ValueArray& elements = value.asArray();
        for (size_t i = 0; i < elements.size(); ++i) {
            plist_t item = toPlist(elements[i], where + "[" + std::to_string(i) + "]", error);
            if (!item) {
                return nullptr;
            }
            plist_array_append_item(array.get(), item);
        }
        return array.release();
    }
    case Value::Type::Map: {
        PlistHandle dict(plist_new_dict());
        for (const auto& [key, element] : value.asMap()) {
            plist_t item = toPlist(element, where + "[\"" + key + "\"]", error);
            if (!item) {
                return nullptr;
            }
            plist_dict_set_item(dict.get(), key.c_str(), item);
        }
        return dict.release();
    }
    }
    return nullptr;
}

std::string whatIsWrong(const std::string& bytes) {
    if (bytes.empty()) {
        return "the file is empty";
    }
    if (bytes.compare(0, 6, "bplist") == 0) {
        return "damaged binary property list";
    }
    if (bytes.find('<') != std::string::npos) {
        return "malformed XML property list";
    }
    return "not a property list (neither XML nor binary)";
}

} // namespace

Value parsePropertyList(const std::string& bytes, const std::string& nameForErrors, std::string& error) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) {
        error = nameForErrors + ": " + (bytes.empty() ? whatIsWrong(bytes) : "file too large");
        return Value();
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) {
        error = nameForErrors + ": " + whatIsWrong(bytes);
        return Value();
    }
    PlistHandle owner(root);
    return toValue(root);
}

Value readPropertyList(const std::string& path, std::string& error) {
    std::string bytes;
    if (!FileService::readFile(path, bytes, error)) {
        return Value();
    }
    return parsePropertyList(bytes, path, error);
}

bool writePropertyList(const std::string& path, const Value& value, std::string& error,
                       PropertyListFormat format) {
    std::string where;
    PlistHandle root(toPlist(value, "the root", where));
    if (!root) {
        error = path + ": cannot write a " + where;
        return false;
    }
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == PropertyListFormat::Xml) {
        plist_to_xml(root.get(), &bytes, &length);
    } else {
        plist_to_bin(root.get(), &bytes, &length);
    }
    std::unique_ptr<char, void (*)(char*)> text(
        bytes, format == PropertyListFormat::Xml ? &plist_to_xml_free : &plist_to_bin_free);
    if (!text) {
        error = path + ": the property list could not be encoded";
        return false;
    }

    // Written beside the target and renamed over it, so a reader never sees half a file.
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = path + ": cannot write (" + std::strerror(errno) + ")";
        return false;
    }
    const bool written = std::fwrite(text.get(), 1, length, file) == length && std::fflush(file) == 0 &&
                         ::fsync(::fileno(file)) == 0;
    const int writeErrno = errno;
    if (std::fclose(file) != 0 || !written) {
        error = path + ": cannot write (" + std::strerror(written ? errno : writeErrno) + ")";
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": cannot replace the file (" + std::strerror(errno) + ")";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace engine
