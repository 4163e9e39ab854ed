#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace app {

namespace {

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

bool toNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool toCount(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Text after the first `skip` words of `line`, with its own spacing kept.
std::string restAfterWords(const std::string& line, size_t skip) {
    size_t pos = 0;
    for (size_t i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) {
            return {};
        }
    }
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) {
        return {};
    }
    std::string rest = line.substr(pos);
    rest.erase(rest.find_last_not_of(" \t\r") + 1);
    return rest;
}

// Why `command` with `words` is malformed, or empty when it is fine.
std::string parseLine(const std::string& line, const std::vector<std::string>& w, ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    const std::string& name = w[0];
    auto numbers = [&w](size_t from, size_t count, std::vector<double>& out) {
        for (size_t i = from; i < from + count; ++i) {
            double v = 0;
            if (i >= w.size() || !toNumber(w[i], v)) {
                return false;
            }
            out.push_back(v);
        }
        return true;
    };
    std::vector<double> n;
    if (name == "wait") {
        if (w.size() != 2 || !numbers(1, 1, n) || n[0] < 0) {
            return "wait takes one number of seconds, not negative";
        }
        c.kind = Kind::Wait;
        c.seconds = n[0];
        return {};
    }
    if (name == "down" || name == "move" || name == "up" || name == "tap") {
        if (w.size() != 3 || !numbers(1, 2, n)) {
            return name + " takes two numbers X Y";
        }
        c.kind = name == "down"   ? Kind::Down
                 : name == "move" ? Kind::Move
                 : name == "up"   ? Kind::Up
                                  : Kind::Tap;
        c.x1 = static_cast<float>(n[0]);
        c.y1 = static_cast<float>(n[1]);
        return {};
    }
    if (name == "drag") {
        if ((w.size() != 6 && w.size() != 7) || !numbers(1, 4, n) || !toCount(w[5], c.moves) || c.moves < 1) {
            return "drag takes X1 Y1 X2 Y2, a whole number of moves N of at least 1, and optional seconds S";
        }
        c.kind = Kind::Drag;
        c.x1 = static_cast<float>(n[0]);
        c.y1 = static_cast<float>(n[1]);
        c.x2 = static_cast<float>(n[2]);
        c.y2 = static_cast<float>(n[3]);
        c.seconds = -1;
        if (w.size() == 7) {
            double s = 0;
            if (!toNumber(w[6], s) || s < 0) {
                return "drag's seconds must be a number, not negative";
            }
            c.seconds = s;
        }
        return {};
    }
    if (name == "back") {
        if (w.size() != 1) {
            return "back takes nothing";
        }
        c.kind = Kind::Back;
        return {};
    }
    if (name == "setting") {
        // The key may hold spaces: the first type word after it ends the key.
        size_t typeAt = 0;
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i] == "bool" || w[i] == "int" || w[i] == "string") {
                typeAt = i;
                break;
            }
        }
        if (typeAt == 0) {
            return "setting takes KEY, a type (bool, int or string) and VALUE";
        }
        c.kind = Kind::Setting;
        c.type = w[typeAt];
        for (size_t i = 1; i < typeAt; ++i) {
            c.key += (i > 1 ? " " : "") + w[i];
        }
        if (c.type == "string") {
            c.value = restAfterWords(line, typeAt + 1); // spaces and '#' are part of a string
        } else {
            // A number or a bool is one word; a comment may follow it.
            c.value = typeAt + 1 < w.size() ? w[typeAt + 1] : "";
            if (typeAt + 2 < w.size() && w[typeAt + 2][0] != '#') {
                return "a " + c.type + " setting takes one word of value, and only a # comment after it";
            }
        }
        if (c.type == "bool" && c.value != "true" && c.value != "false") {
            return "a bool setting is true or false, not \"" + c.value + "\"";
        }
        int unused = 0;
        if (c.type == "int" && !toCount(c.value, unused)) {
            return "an int setting is a whole number, not \"" + c.value + "\"";
        }
        return {};
    }
    if (name == "reply") {
        if (w.size() < 3) {
            return "reply takes a handler NAME and a JSON value";
        }
        c.kind = Kind::Reply;
        c.key = w[1];
        c.value = restAfterWords(line, 2);
        if (!nlohmann::json::accept(c.value)) {
            return "reply's value is not JSON: " + c.value;
        }
        return {};
    }
    if (name == "shot" || name == "tree") {
        if (w.size() != 2) {
            return name + " takes one NAME";
        }
        if (w[1].find('/') != std::string::npos || w[1] == "." || w[1] == "..") {
            return name + "'s NAME must be a plain file name";
        }
        c.kind = name == "shot" ? Kind::Shot : Kind::Tree;
        c.key = w[1];
        return {};
    }
    return "unknown command \"" + name + "\"";
}

} // namespace

ScriptParseResult parseScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        // A '#' starts a comment, except inside a reply's JSON or a setting's value.
        std::string line = raw;
        const std::vector<std::string> head = splitWords(line);
        if (!head.empty() && head[0] != "reply" && head[0] != "setting") {
            line = line.substr(0, line.find('#'));
        }
        const std::vector<std::string> words = splitWords(line);
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        ScriptCommand command{};
        command.line = lineNumber;
        const std::string why = parseLine(line, words, command);
        if (!why.empty()) {
            result.error = "line " + std::to_string(lineNumber) + ": " + why;
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

} // namespace app
