/*
 * Turns the text of a play script into a list of commands, or into one error that names the first
 * bad line. Each line is checked for UTF-8, cut at its comment, split into words and matched by
 * its first word to a branch that checks counts and ranges. Problems travel upwards as text, where
 * an empty string means success. An error drops the commands gathered so far, so a script is
 * accepted whole or not at all.
 */
#include "app/Script.h"

#include "app/JsonValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

namespace app {

namespace {

// Splits on any white space, including the '\r' of a Windows line end. Words are never empty, so
// the code below can read a word's first character without a test.
std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// The whole word must be a number: "1.5" and "1e3" pass, "1.5s" and "+1" do not. from_chars also
// accepts "inf" and "nan", which the last test refuses.
bool toNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool isTypeWord(const std::string& word) {
    return word == "bool" || word == "int" || word == "string";
}

// Why `name` cannot name a shot or tree record, or empty when it can.
std::string nameProblem(const std::string& command, const std::string& name) {
    // A slash is not among the allowed characters and a leading dot is refused, which rules out
    // "..", so the name cannot lead out of the output folder.
    const bool plain =
        !name.empty() && name.size() <= kMaxNameLength && name[0] != '.' &&
        std::all_of(name.begin(), name.end(), [](char ch) {
            // isalnum is undefined for negative values, which the bytes of non-ASCII text are
            // where char is signed.
            return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_' || ch == '.';
        });
    if (!plain) {
        return command + "'s NAME must be a plain file name of at most " + std::to_string(kMaxNameLength) +
               " letters, digits, '-', '_' or '.', not starting with '.'";
    }
    // A tree record NAME.json must not be the run's own settings.json.
    if (command == "tree" && name == "settings") {
        return "tree's NAME \"settings\" is the run's own settings record; choose another";
    }
    return {};
}

// Refuses "2.0" and a number too large for an int, but accepts "-3"; a caller with a lower limit
// has to test it.
bool toCount(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Text after the first `skip` words of `line`, with its own spacing kept.
std::string restAfterWords(const std::string& line, size_t skip) {
    // Each turn finds the start of a word and then its end. When the line runs out, both searches
    // give npos and the result is empty. Skipping 3 words of "setting name string a  b" leaves "a
    // b" with both spaces.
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
    // Removes trailing blanks and the '\r' of a Windows line end. If nothing else is left, npos +
    // 1 wraps to 0 and the whole text is erased.
    rest.erase(rest.find_last_not_of(" \t\r") + 1);
    return rest;
}

// Why `command` with `words` is malformed, or empty when it is fine.
std::string parseLine(const std::string& line, const std::vector<std::string>& w, ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    // parseScript() passes only lines with at least one word. On an error c may be partly filled;
    // the caller then discards it.
    const std::string& name = w[0];
    // Appends `count` numbers starting at word `from`, and fails on a missing word as on a bad
    // one.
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
    auto outOfFrame = [](const std::vector<double>& points) {
        return std::any_of(points.begin(), points.end(),
                           [](double v) { return std::abs(v) > kMaxCoordinate; });
    };
    const std::string coordinateRange = "coordinates lie within ±" + std::to_string(int(kMaxCoordinate));
    std::vector<double> n;
    if (name == "wait") {
        // The order of the tests matters: n[0] exists only after numbers() has succeeded.
        if (w.size() != 2 || !numbers(1, 1, n) || n[0] < 0) {
            return "wait takes one number of seconds, not negative";
        }
        if (n[0] > kMaxWaitSeconds) {
            return "wait takes at most " + std::to_string(int(kMaxWaitSeconds)) + " seconds, not " + w[1];
        }
        c.kind = Kind::Wait;
        c.seconds = n[0];
        return {};
    }
    if (name == "down" || name == "move" || name == "up" || name == "tap") {
        if (w.size() != 3 || !numbers(1, 2, n)) {
            return name + " takes two numbers X Y";
        }
        if (outOfFrame(n)) {
            return name + "'s " + coordinateRange;
        }
        // Tap needs no test of its own, since the outer condition admits only these four names.
        c.kind = name == "down"   ? Kind::Down
                 : name == "move" ? Kind::Move
                 : name == "up"   ? Kind::Up
                                  : Kind::Tap;
        c.x1 = static_cast<float>(n[0]);
        c.y1 = static_cast<float>(n[1]);
        return {};
    }
    if (name == "drag") {
        // The word count is tested first, so w[5] exists when it is read. toCount() writes
        // straight into c.moves, and the lower limit is tested after it.
        if ((w.size() != 6 && w.size() != 7) || !numbers(1, 4, n) || !toCount(w[5], c.moves) || c.moves < 1) {
            return "drag takes X1 Y1 X2 Y2, a whole number of moves N of at least 1, and optional seconds S";
        }
        if (outOfFrame(n)) {
            return "drag's " + coordinateRange;
        }
        if (c.moves > kMaxDragMoves) {
            return "drag takes at most " + std::to_string(kMaxDragMoves) + " moves, not " + w[5];
        }
        c.kind = Kind::Drag;
        c.x1 = static_cast<float>(n[0]);
        c.y1 = static_cast<float>(n[1]);
        c.x2 = static_cast<float>(n[2]);
        c.y2 = static_cast<float>(n[3]);
        // -1 marks that no seconds were given. It cannot be mistaken for a given value, since a
        // negative one is refused below: a written 0 stays 0.
        c.seconds = -1;
        if (w.size() == 7) {
            double s = 0;
            if (!toNumber(w[6], s) || s < 0) {
                return "drag's seconds must be a number, not negative";
            }
            if (s > kMaxDragSeconds) {
                return "drag takes at most " + std::to_string(int(kMaxDragSeconds)) + " seconds, not " + w[6];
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
        // The key may hold spaces. Unquoted it ends at the first type word; a key that holds a type
        // word is quoted, since "a int b int 1" could be read two ways.
        size_t typeAt = 0;
        std::vector<std::string> qw; // the words with a quoted key as one word
        std::string stringValue;     // a string's value: the rest of the line after the type
        if (w.size() > 1 && w[1][0] == '"') {
            // The first quote of the line is the one that opens the key, as the command word
            // before it has none.
            const size_t open = line.find('"');
            const size_t close = line.find('"', open + 1);
            if (close == std::string::npos || close == open + 1) {
                return "setting's quoted KEY needs its closing quote and at least one character";
            }
            // Cut from the line itself, so spacing inside the quotes is kept; an unquoted key has
            // its words joined by single spaces.
            c.key = line.substr(open + 1, close - open - 1);
            const std::vector<std::string> after = splitWords(line.substr(close + 1));
            // Puts the quoted key back as one word, so the type is at index 2 however many words
            // the key has.
            qw = {w[0], "\"" + c.key + "\""};
            qw.insert(qw.end(), after.begin(), after.end());
            if (qw.size() < 3 || !isTypeWord(qw[2])) {
                return "setting takes KEY, a type (bool, int or string) and VALUE";
            }
            typeAt = 2;
            // The text after the closing quote begins with the type, the one word to skip.
            stringValue = restAfterWords(line.substr(close + 1), 1);
        } else {
            // Starts at 2 because the key needs at least one word, which also leaves 0 free to
            // mean "not found". "setting high score int 5" finds the type at 3 and makes the key
            // "high score".
            for (size_t i = 2; i < w.size(); ++i) {
                if (isTypeWord(w[i])) {
                    typeAt = i;
                    break;
                }
            }
            if (typeAt == 0) {
                return "setting takes KEY, a type (bool, int or string) and VALUE";
            }
            for (size_t i = 1; i < typeAt; ++i) {
                c.key += (i > 1 ? " " : "") + w[i];
            }
            const bool isString = w[typeAt] == "string";
            // For an int or bool the search stops at a comment, so "setting a int 1 # an int"
            // passes. A string has no comments and is searched to its end: "setting a string my
            // int" is refused until the key is quoted.
            for (size_t i = typeAt + 1; i < w.size() && (isString || w[i][0] != '#'); ++i) {
                if (isTypeWord(w[i])) {
                    return "setting's KEY or VALUE holds a second type word \"" + w[i] +
                           "\"; write the KEY in double quotes";
                }
            }
            qw = w;
            // Skips the command, the words of the key and the type.
            stringValue = restAfterWords(line, typeAt + 1);
        }
        const std::vector<std::string>& words = qw;
        c.kind = Kind::Setting;
        c.type = words[typeAt];
        // A string may be empty; for the other types a missing value becomes an empty one, which
        // the checks below refuse.
        if (c.type == "string") {
            c.value = stringValue; // spaces and '#' are part of a string
        } else {
            // A number or a bool is one word; a comment may follow it.
            c.value = typeAt + 1 < words.size() ? words[typeAt + 1] : "";
            // The '#' must start a word of its own: in "5#x" it is part of the value, which then
            // fails as an int.
            if (typeAt + 2 < words.size() && words[typeAt + 2][0] != '#') {
                return "a " + c.type + " setting takes one word of value, and only a # comment after it";
            }
        }
        if (c.type == "bool" && c.value != "true" && c.value != "false") {
            return "a bool setting is true or false, not \"" + c.value + "\"";
        }
        // The number is only checked here; the command keeps the value as text.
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
        // JSON may hold spaces and '#', so the value is the rest of the line and not just the
        // third word.
        c.value = restAfterWords(line, 2);
        std::string why;
        if (!parseJsonValue(c.value, c.reply, why)) {
            // The text is quoted only when it is not JSON at all, and at most its first 80 bytes.
            return "reply's value is " + why + (why == "not JSON" ? ": " + c.value.substr(0, 80) : "");
        }
        return {};
    }
    if (name == "shot" || name == "tree") {
        if (w.size() != 2) {
            return name + " takes one NAME";
        }
        if (const std::string why = nameProblem(name, w[1]); !why.empty()) {
            return why;
        }
        c.kind = name == "shot" ? Kind::Shot : Kind::Tree;
        c.key = w[1];
        return {};
    }
    // Reached when no branch above matched; the names are compared exactly, so "Tap" is unknown.
    return "unknown command \"" + name + "\"";
}

} // namespace

ScriptParseResult parseScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    std::set<std::string> records; // "shot NAME" and "tree NAME" used so far
    // Gives back a copy of the result holding the error alone, with no commands.
    auto refuse = [&result](int lineNumber, const std::string& why) {
        result.error = "line " + std::to_string(lineNumber) + ": " + why;
        result.commands.clear();
        return result;
    };
    if (text.size() > kMaxScriptBytes) {
        return refuse(1, "the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes");
    }
    while (std::getline(in, raw)) {
        ++lineNumber;
        // Keys, values and names end up in the store and the records, which hold text only.
        if (!isUtf8(raw)) {
            return refuse(lineNumber, "the line is not UTF-8 text");
        }
        // A '#' starts a comment, except inside a reply's JSON or a setting's value.
        std::string line = raw;
        // The first word has to be known before the comment is cut, because it decides whether a
        // '#' is a comment, so the line is split again afterwards.
        const std::vector<std::string> head = splitWords(line);
        if (!head.empty() && head[0] != "reply" && head[0] != "setting") {
            // "tap 10 20 # go" becomes "tap 10 20 ". Without a '#', find gives npos and the whole
            // line is kept.
            line = line.substr(0, line.find('#'));
        }
        const std::vector<std::string> words = splitWords(line);
        // Skipped lines have already been counted, so the numbers in errors match the script as
        // written.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        ScriptCommand command{};
        command.line = lineNumber;
        const std::string why = parseLine(line, words, command);
        if (!why.empty()) {
            return refuse(lineNumber, why);
        }
        // Two records of one kind and name would write the same file. The kind is part of the
        // entry because the endings differ: "shot a" and "tree a" may both appear, a second "shot
        // a" may not.
        if ((command.kind == ScriptCommand::Kind::Shot || command.kind == ScriptCommand::Kind::Tree) &&
            !records.insert(words[0] + " " + command.key).second) {
            return refuse(lineNumber,
                          words[0] + " " + command.key + " is already written by an earlier line");
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

} // namespace app
