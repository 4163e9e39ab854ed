/*
 * Turns property-list bytes into a Value tree and a Value tree back into an XML or binary file.
 * Reading goes from size limit to structure check to library parse to conversion; the check has to
 * come first because the library's parser recurses and builds the whole tree at once. Binary lists
 * have their object table walked, while other input only has its tags counted. Writing goes the
 * other way: the node tree is built and encoded in memory before the disk is touched, then a
 * synced temporary file is renamed over the target. Failures come back as a null Value or false,
 * with the message in `error`.
 */
#include "engine/storage/PropertyList.h"

#include "engine/storage/FileService.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <plist/plist.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

// Property-list dates count seconds from 2001-01-01 00:00:00 UTC.
constexpr int64_t kPlistEpochInUnixSeconds = 978307200;

// Freeing a node frees everything under it, so a handle may own only a node that has no parent.
// Once a node is attached to an array or dictionary its parent frees it, and a second owner would
// free it twice.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

// Shifts the seconds since 2001 to Unix time and prints them in UTC: 0 gives
// "2001-01-01T00:00:00Z" and 86400 gives "2001-01-02T00:00:00Z". Microseconds are dropped.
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

// Recurses through arrays and dictionaries, copying text and bytes into strings of its own, so the
// result stays valid after the tree is freed. `node` is only borrowed. Recursion has no limit
// here; parsePropertyList does its checks before calling.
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
        // Built from pointer and length rather than up to the first NUL, so the library's reported
        // length decides what is kept.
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
            // The item still belongs to the array node and must not be freed here.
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
            // A null item marks the end of the dictionary. The key is an allocation handed to the
            // caller, so it is freed on this path as well as after each entry; freeing null does
            // nothing.
            if (!item) {
                std::free(key);
                break;
            }
            // If a key comes up twice, the later value wins.
            map.insert_or_assign(key ? std::string(key) : std::string(), toValue(item));
            std::free(key);
        }
        std::free(iter);
        return Value(std::move(map));
    }
    default:
        // A node of any other kind becomes a null Value, which writePropertyList would refuse to
        // write back.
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
    // Data and dates were read as strings, so they are written as string nodes: reading a list and
    // writing it again does not restore those types.
    case Value::Type::String:
        return plist_new_string(value.asString().c_str());
    case Value::Type::Array: {
        // The handle owns the half-built array until release(), so an early return for a bad
        // element frees it together with the items already appended.
        PlistHandle array(plist_new_array());
        const ValueArray& elements = value.asArray();
        for (size_t i = 0; i < elements.size(); ++i) {
            // The location grows on the way down, so a null in the third element under key "a" is
            // reported as: null value at the root["a"][2].
            plist_t item = toPlist(elements[i], where + "[" + std::to_string(i) + "]", error);
            if (!item) {
                return nullptr;
            }
            // The array takes ownership of the item, which is why it is held as a bare pointer and
            // not in a handle.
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

// How deep the arrays and dictionaries of an XML list nest, counted from its tags alone, before
// the library builds its tree (its parser and its free recurse). Tags inside comments or CDATA
// count too: the figure may be high, never low.
int xmlNesting(const std::string& bytes) {
    // For `<array><dict></dict></array>` depth goes 1, 2, 1, 0 and the result is 2.
    int depth = 0;
    int deepest = 0;
    for (size_t at = bytes.find('<'); at != std::string::npos; at = bytes.find('<', at + 1)) {
        const bool closing = at + 1 < bytes.size() && bytes[at + 1] == '/';
        const size_t nameAt = at + (closing ? 2 : 1);
        const size_t nameEnd = bytes.find_first_of(" \t\r\n/>", nameAt);
        // A tag name that runs to the end of the input yields an empty name and is skipped.
        const std::string name = bytes.substr(nameAt, nameEnd == std::string::npos ? 0 : nameEnd - nameAt);
        if (name != "array" && name != "dict") {
            continue;
        }
        const size_t end = bytes.find('>', nameAt);
        // `<array/>` has no closing tag to bring the depth down again, so counting it would leave
        // every later figure one too high.
        const bool selfClosing = end != std::string::npos && bytes[end - 1] == '/';
        if (closing) {
            // Stops at 0, so a closing tag with nothing open cannot cancel a later opening one:
            // `</dict><dict>` still gives 1.
            depth = std::max(0, depth - 1);
        } else if (!selfClosing) {
            deepest = std::max(deepest, ++depth);
        }
    }
    return deepest;
}

// Walks the object table of a binary list the way the library will, without building anything:
// its objects may refer to one another, so a few hundred bytes can unfold into billions of
// values, or nest deeper than any stack. Empty when it is within the bounds, else why not.
class BinaryListCheck {
public:
    // Keeps a reference, not a copy: the bytes must outlive the check.
    explicit BinaryListCheck(const std::string& bytes) : bytes_(bytes) {}

    std::string run() {
        // The trailer: 6 unused bytes, offset size, reference size, object count, top object,
        // offset-table start.
        if (bytes_.size() < 8 + 32) {
            // 40 bytes is the least possible: the 8-byte header and the 32-byte trailer. This also
            // keeps the subtraction below from wrapping.
            return "damaged binary property list";
        }
        const size_t trailer = bytes_.size() - 32;
        offsetSize_ = uint8_t(bytes_[trailer + 6]);
        refSize_ = uint8_t(bytes_[trailer + 7]);
        uint64_t count = 0, top = 0, table = 0;
        // The order of these tests matters: the last one subtracts and divides, so the table must
        // already be known to start no later than the trailer and the offset size to be 1 to 8.
        // Dividing avoids a product that could overflow. With the trailer at 100, the table at 90
        // and 2-byte offsets, at most 5 objects fit.
        if (!number(trailer + 8, 8, count) || !number(trailer + 16, 8, top) ||
            !number(trailer + 24, 8, table) || offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 ||
            refSize_ > 8 || count == 0 || top >= count || table < 8 || table > trailer ||
            count > (trailer - table) / offsetSize_) {
            return "damaged binary property list";
        }
        table_ = size_t(table);
        objects_ = size_t(count);
        unfolded_.assign(objects_, kUnseen);
        uint64_t values = 0;
        if (!visit(size_t(top), 1, values)) {
            return why_;
        }
        return {};
    }

private:
    // Both marks lie far above kMaxPropertyListValues, and a stored count never exceeds that
    // limit, so a count cannot be mistaken for a mark.
    static constexpr uint64_t kUnseen = ~uint64_t(0);
    static constexpr uint64_t kVisiting = ~uint64_t(0) - 1;

    // Reads a big-endian number, so bytes 01 02 give 258. `at` is compared with the size before it
    // is subtracted, so a position past the end fails instead of wrapping.
    bool number(size_t at, size_t size, uint64_t& out) const {
        if (size > 8 || at > bytes_.size() || size > bytes_.size() - at) {
            return false;
        }
        out = 0;
        for (size_t i = 0; i < size; ++i) {
            out = (out << 8) | uint8_t(bytes_[at + i]);
        }
        return true;
    }

    // Returns false so callers can write `return fail(...)`; they pass that false straight up,
    // which keeps the first reason.
    bool fail(const std::string& why) {
        why_ = why;
        return false;
    }

    // Adds to `values` how many values object `index` unfolds into.
    bool visit(size_t index, int depth, uint64_t& values) {
        if (depth > kMaxPropertyListDepth) {
            return fail("nested deeper than " + std::to_string(kMaxPropertyListDepth) + " levels");
        }
        if (unfolded_[index] == kVisiting) {
            return fail("damaged binary property list (an object contains itself)");
        }
        if (unfolded_[index] == kUnseen) {
            // Set before descending, so meeting this mark again means the object is among its own
            // ancestors. A finished object holds its count instead and may be shared freely.
            unfolded_[index] = kVisiting;
            uint64_t own = 0;
            if (!unfold(index, depth, own)) {
                return false;
            }
            unfolded_[index] = own;
        }
        // A shared object is walked once and its count added per reference. Arrays that each refer
        // twice to the next, ending in a leaf, count 1, 3, 7 and so on; the eighteenth object
        // reaches 262143 and is refused after only 18 have been unfolded.
        values += unfolded_[index];
        if (values > kMaxPropertyListValues) {
            return fail("more than " + std::to_string(kMaxPropertyListValues) + " values");
        }
        return true;
    }

    bool unfold(size_t index, int depth, uint64_t& values) {
        uint64_t offset = 0;
        // An object must start after the 8-byte header and before the offset table.
        if (!number(table_ + index * offsetSize_, offsetSize_, offset) || offset < 8 || offset >= table_) {
            return fail("damaged binary property list");
        }
        // The high four bits give the kind, the low four a small count: 0xA2 is an array of two
        // references, which counts as 3 values when both are leaves.
        const uint8_t marker = uint8_t(bytes_[size_t(offset)]);
        const unsigned kind = marker >> 4;
        values = 1;
        // Arrays, sets and dictionaries hold references; every other kind is a leaf.
        if (kind != 0xA && kind != 0xC && kind != 0xD) {
            return true;
        }
        size_t at = size_t(offset) + 1;
        uint64_t count = marker & 0xF;
        if (count == 0xF) {
            // The count follows as an integer object of 1, 2, 4 or 8 bytes.
            const uint8_t sizeMarker = at < bytes_.size() ? uint8_t(bytes_[at]) : 0;
            // The low bits are a power of two: AF 10 14 is an array whose count is in one byte,
            // 0x14, so 20 elements.
            const size_t size = size_t(1) << (sizeMarker & 0xF);
            if ((sizeMarker >> 4) != 0x1 || size > 8 || !number(at + 1, size, count)) {
                return fail("damaged binary property list");
            }
            at += 1 + size;
        }
        // A dictionary stores a reference for each key and another for each value, so one pair of
        // leaves counts as 3 values with the dictionary itself.
        const uint64_t refs = kind == 0xD ? count * 2 : count;
        // Testing `count` itself catches one so large that doubling it wrapped around. The min
        // keeps the subtraction from wrapping when `at` has passed the table.
        if (count > table_ || refs > (table_ - std::min(at, table_)) / refSize_) {
            return fail("damaged binary property list");
        }
        for (uint64_t i = 0; i < refs; ++i) {
            uint64_t child = 0;
            // The bound on `child` is what lets visit index `unfolded_` without a check.
            if (!number(at + size_t(i) * refSize_, refSize_, child) || child >= objects_) {
                return fail("damaged binary property list");
            }
            if (!visit(size_t(child), depth + 1, values)) {
                return false;
            }
        }
        return true;
    }

    const std::string& bytes_;
    size_t offsetSize_ = 0, refSize_ = 0;
    size_t table_ = 0, objects_ = 0;
    std::vector<uint64_t> unfolded_; // per object: values it unfolds into, or a mark
    std::string why_;
};

// Only words the message, going by how the bytes look; it does not locate the damage.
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
    // The size limit also guarantees that the length fits the 32-bit parameter of the library call
    // below.
    if (bytes.empty() || bytes.size() > kMaxPropertyListBytes) {
        error = nameForErrors + ": " +
                (bytes.empty() ? whatIsWrong(bytes)
                               : "too large for a property list (more than " +
                                     std::to_string(kMaxPropertyListBytes) + " bytes)");
        return Value();
    }
    const bool binary = bytes.compare(0, 6, "bplist") == 0;
    const std::string outOfBounds =
        binary ? BinaryListCheck(bytes).run()
        : xmlNesting(bytes) > kMaxPropertyListDepth
            ? "nested deeper than " + std::to_string(kMaxPropertyListDepth) + " levels"
            : std::string();
    if (!outOfBounds.empty()) {
        error = nameForErrors + ": " + outOfBounds;
        return Value();
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) {
        error = nameForErrors + ": " + whatIsWrong(bytes);
        return Value();
    }
    // Frees the tree on return, after toValue has copied what it needs.
    PlistHandle owner(root);
    return toValue(root);
}

Value readPropertyList(const std::string& path, std::string& error) {
    std::string bytes;
    // The limit is passed down so an oversized file is refused while reading; the message from
    // readFile is returned as it is.
    if (!FileService::readFile(path, bytes, error, kMaxPropertyListBytes)) {
        return Value();
    }
    return parsePropertyList(bytes, path, error);
}

bool writePropertyList(const std::string& path, const Value& value, std::string& error,
                       PropertyListFormat format) {
    // Receives the whole phrase from toPlist, "null value at ...", which completes the message
    // below.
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
    // Each encoder has its own matching free function, so the deleter is chosen by format. It is
    // not called when encoding left the pointer null.
    std::unique_ptr<char, void (*)(char*)> text(
        bytes, format == PropertyListFormat::Xml ? &plist_to_xml_free : &plist_to_bin_free);
    if (!text) {
        error = path + ": the property list could not be encoded";
        return false;
    }

    // Written beside the target and renamed over it, so a reader never sees half a file.
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    // Being in the target's own folder keeps the rename within one directory, and the process id
    // keeps two processes from sharing a temporary file.
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = path + ": cannot write (" + std::strerror(errno) + ")";
        return false;
    }
    // The order is fixed: fflush hands the buffered bytes to the system, then fsync puts them on
    // disk. Both come before the rename, so the new name does not appear ahead of its content.
    const bool written = std::fwrite(text.get(), 1, length, file) == length && std::fflush(file) == 0 &&
                         ::fsync(::fileno(file)) == 0;
    // Saved because fclose may overwrite errno.
    const int writeErrno = errno;
    // fclose stands first so the file is closed even when writing failed. If both failed, the
    // earlier write error is the one reported.
    if (std::fclose(file) != 0 || !written) {
        error = path + ": cannot write (" + std::strerror(written ? errno : writeErrno) + ")";
        std::remove(temporary.c_str());
        return false;
    }
    // Until this succeeds the old file is untouched; on failure only the temporary one is removed.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": cannot replace the file (" + std::strerror(errno) + ")";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace engine
