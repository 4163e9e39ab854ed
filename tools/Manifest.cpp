/*
 * Reads manifests line by line into checked entries. readManifest() settles which files to read
 * and passes each to readManifestFile(), which parses a line and has readEntry() test it against
 * the rule for its kind. The checking helpers return a message, "" meaning nothing is wrong, and a
 * refused line goes into errors while reading carries on with the next. One madeBy map serves all
 * files of a call, which is how an output claimed in two files is noticed. doubleSizeTwins()
 * derives further entries from a list and checks nothing itself.
 */
#include "Manifest.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace velmora::tools {

const char* kindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Svg:
        return "svg";
    case AssetKind::Sound:
        return "sound";
    case AssetKind::Music:
        return "music";
    case AssetKind::Voice:
        return "voice";
    case AssetKind::Copy:
        return "copy";
    }
    // There is no default case, so a compiler that warns about unhandled enum values can point
    // here when a kind is added.
    return "?";
}

namespace {

using nlohmann::json;

// What a kind demands of its entry: the extension "out" must end in, and whether "src" is
// required. Where it is not required it is not allowed either.
struct KindRule {
    AssetKind kind;
    const char* extension;
    bool needsSource;
};

// Built on the first call and kept for the life of the process, so iterators into it stay valid. A
// new kind needs a row here, a case in kindName() and a place in the "unknown kind" message of
// readEntry().
const std::map<std::string, KindRule>& kindRules() {
    static const std::map<std::string, KindRule> rules = {
        {"svg", {AssetKind::Svg, ".png", true}},     {"sound", {AssetKind::Sound, ".mp3", true}},
        {"music", {AssetKind::Music, ".mp3", true}}, {"voice", {AssetKind::Voice, ".mp3", false}},
        {"copy", {AssetKind::Copy, ".plist", true}},
    };
    return rules;
}

// A relative path that stays inside its folder: the game names assets this way, and an entry
// escaping the folder would write (or read) files elsewhere in the build tree.
std::string checkRelativePath(const std::string& path) {
    if (path.empty()) {
        return "is empty";
    }
    // Where '/' is the only separator, a backslash is an ordinary character: "..\x" would count as
    // one harmless-looking part in the loop below, so it is refused here.
    if (path.front() == '/' || path.find('\\') != std::string::npos) {
        return "must be a relative path with '/' separators";
    }
    std::filesystem::path p(path);
    // Compares whole parts, so "a..b.png" passes while "a/../b.png" does not.
    for (const auto& part : p) {
        if (part == ".." || part == "." || part.empty()) {
            return "must not contain '.', '..' or empty parts";
        }
    }
    if (path.back() == '/') {
        return "must name a file, not a folder";
    }
    return "";
}

// Sets value only on success. An empty string is accepted, so callers that cannot use one test for
// it themselves.
std::string requireString(const json& object, const char* key, std::string& value) {
    auto it = object.find(key);
    if (it == object.end()) {
        return std::string("missing field \"") + key + "\"";
    }
    if (!it->is_string()) {
        return std::string("field \"") + key + "\" must be a string";
    }
    value = it->get<std::string>();
    return "";
}

// The kind is read first because it picks the rule for all that follows. A refused entry may be
// left half filled, so the caller has to drop it when a message comes back.
std::string readEntry(const json& object, ManifestEntry& entry) {
    if (!object.is_object()) {
        return "expected a JSON object";
    }
    std::string kind;
    if (auto error = requireString(object, "kind", kind); !error.empty()) {
        return error;
    }
    auto rule = kindRules().find(kind);
    if (rule == kindRules().end()) {
        return "unknown kind \"" + kind + "\" (expected svg, sound, music, voice or copy)";
    }
    entry.kind = rule->second.kind;
    if (auto error = requireString(object, "out", entry.out); !error.empty()) {
        return error;
    }
    if (auto error = checkRelativePath(entry.out); !error.empty()) {
        return "\"out\" " + error;
    }
    // extension() starts at the last dot, so "a.b.png" gives ".png". The comparison is
    // case-sensitive: "a.PNG" is refused for an svg entry.
    if (std::filesystem::path(entry.out).extension() != rule->second.extension) {
        return "\"out\" of a " + kind + " entry must end in " + rule->second.extension;
    }

    // Grows beside the fields read below until it holds every key this kind may have. A new field
    // must be inserted here as well as read, or the last loop refuses it.
    std::set<std::string> allowed = {"out", "kind"};
    if (rule->second.needsSource) {
        allowed.insert("src");
        if (auto error = requireString(object, "src", entry.src); !error.empty()) {
            return error;
        }
        if (auto error = checkRelativePath(entry.src); !error.empty()) {
            return "\"src\" " + error;
        }
    }
    if (entry.kind == AssetKind::Voice) {
        allowed.insert("text");
        if (auto error = requireString(object, "text", entry.text); !error.empty()) {
            return error;
        }
        if (entry.text.empty()) {
            return "field \"text\" is empty";
        }
    }
    if (entry.kind == AssetKind::Svg) {
        allowed.insert({"size", "params"});
        auto size = object.find("size");
        if (size == object.end()) {
            return "missing field \"size\"";
        }
        // The length is tested before the elements are touched. A value written as 64.0 is a
        // floating-point number to the parser and is refused.
        if (!size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
            !(*size)[1].is_number_integer()) {
            return "field \"size\" must be [width, height] in whole pixels";
        }
        entry.width = (*size)[0].get<int>();
        entry.height = (*size)[1].get<int>();
        // Beyond this a picture is a mistake, not a phone-sized asset.
        constexpr int largest = 8192;
        if (entry.width < 1 || entry.height < 1 || entry.width > largest || entry.height > largest) {
            return "field \"size\" must be between 1 and " + std::to_string(largest) + " pixels each way";
        }
        if (auto params = object.find("params"); params != object.end()) {
            if (!params->is_object()) {
                return "field \"params\" must be an object";
            }
            for (const auto& [name, value] : params->items()) {
                if (value.is_string()) {
                    entry.params[name] = value.get<std::string>();
                } else if (value.is_number()) {
                    // A number is kept as its JSON text, so 1.5 becomes "1.5". Strings take the
                    // other branch because dump() would leave their quotes on.
                    entry.params[name] = value.dump();
                } else {
                    return "parameter \"" + name + "\" must be a string or a number";
                }
            }
        }
    }
    // Catches misspelt optional fields: "param" on an svg entry would otherwise be ignored and the
    // picture made without its parameters.
    for (const auto& [key, value] : object.items()) {
        if (!allowed.contains(key)) {
            return "unexpected field \"" + key + "\" for kind " + kind;
        }
    }
    entry.canonical = object.dump();
    return "";
}

} // namespace

namespace {

// Adds to manifest and madeBy, which may already hold the results of earlier files.
void readManifestFile(const std::filesystem::path& file, Manifest& manifest,
                      std::map<std::string, std::pair<std::string, int>>& madeBy) {
    const std::string name = file.string();
    std::ifstream in(file);
    if (!in) {
        manifest.errors.push_back({name, 0, "cannot open the manifest"});
        return;
    }
    std::string text;
    // The count goes up in the loop header, so lines skipped with continue are counted too and
    // reported numbers match those in an editor.
    for (int line = 1; std::getline(in, text); ++line) {
        // The "\r" makes an empty line in a file with Windows line ends count as blank.
        if (text.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        auto fail = [&](const std::string& why) { manifest.errors.push_back({name, line, why}); };
        json object;
        try {
            object = json::parse(text);
        } catch (const json::parse_error& error) {
            // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where.
            std::string why = error.what();
            if (auto end = why.find("] "); why.starts_with("[") && end != std::string::npos) {
                why.erase(0, end + 2);
            }
            fail("not valid JSON: " + why);
            continue;
        }
        ManifestEntry entry;
        entry.file = name;
        entry.line = line;
        if (auto error = readEntry(object, entry); !error.empty()) {
            fail(error);
            continue;
        }
        // emplace() leaves an existing claim alone, so the first line to make an output keeps it
        // and every later one is reported against that line. A line refused by readEntry() never
        // gets here and claims nothing.
        auto [previous, added] = madeBy.emplace(entry.out, std::make_pair(name, line));
        if (!added) {
            const auto& [otherFile, otherLine] = previous->second;
            fail("\"" + entry.out + "\" is already made by " + (otherFile == name ? "" : otherFile + " ") +
                 "line " + std::to_string(otherLine));
            continue;
        }
        manifest.entries.push_back(std::move(entry));
    }
}

} // namespace

Manifest readManifest(const std::filesystem::path& path) {
    Manifest manifest;
    std::map<std::string, std::pair<std::string, int>> madeBy;
    std::error_code error;
    // A path that does not exist is not a directory either; it goes to readManifestFile(), where
    // the failed open becomes the reported error.
    if (!std::filesystem::is_directory(path, error)) {
        readManifestFile(path, manifest, madeBy);
        return manifest;
    }
    std::vector<std::filesystem::path> files;
    // Looks only at the folder's own items and does not descend into subfolders.
    for (const auto& item : std::filesystem::directory_iterator(path, error)) {
        if (item.path().extension() == ".jsonl") {
            files.push_back(item.path());
        }
    }
    // Directory order is unspecified. Sorting fixes the order of entries and errors, and which of
    // two files counts as the first to make an output.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        manifest.errors.push_back({path.string(), 0, "the folder holds no *.jsonl manifest"});
    }
    for (const auto& file : files) {
        readManifestFile(file, manifest, madeBy);
    }
    return manifest;
}

std::vector<ManifestEntry> doubleSizeTwins(const std::vector<ManifestEntry>& entries,
                                           const std::string& folder) {
    std::vector<ManifestEntry> twins;
    for (const auto& entry : entries) {
        if (entry.kind != AssetKind::Svg) {
            continue;
        }
        ManifestEntry twin = entry;
        // Plain joining, so folder must bring its own '/': "big/" and "ui/a.png" give
        // "big/ui/a.png".
        twin.out = folder + entry.out;
        twin.width *= 2;
        twin.height *= 2;
        // Its own stamp: the line alone would say the 1x picture.
        twin.canonical += " x2";
        twin.twin = true;
        twins.push_back(std::move(twin));
    }
    return twins;
}

} // namespace velmora::tools
