/*
 * Works on SVG text by scanning and regular expressions, without an XML parser. fillTemplate()
 * replaces the marks in a single pass; svgReferences() follows href targets from file to file
 * through collectReferences(), whose recursion shares one seen set, one result list and one error.
 * Neither calls the other, so an href that contains a mark resolves properly only if the text was
 * filled beforehand.
 */
#include "SvgTemplate.h"

#include "Digest.h"

#include <regex>
#include <set>

namespace velmora::tools {

namespace {

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Strips spaces and tabs only. A line break inside the braces stays and makes the name invalid.
std::string trim(const std::string& s) {
    auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Keeps the first error but goes on collecting, so found still lists the other files that could be
// read.
void collectReferences(const std::string& text, const std::filesystem::path& file,
                       std::set<std::filesystem::path>& seen, std::vector<std::filesystem::path>& found,
                       std::string& error) {
    // The word boundary lets xlink:href match as well. Group 2 holds a double-quoted target, group
    // 3 a single-quoted one.
    static const std::regex href(R"re(\bhref\s*=\s*("([^"]*)"|'([^']*)'))re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), href); it != std::sregex_iterator(); ++it) {
        std::string target = (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
        // These point into the same document or carry their data inline, so there is no file to
        // follow.
        if (target.empty() || target.front() == '#' || target.starts_with("data:")) {
            continue;
        }
        // "shapes.svg#star" depends on the whole of shapes.svg.
        if (auto hash = target.find('#'); hash != std::string::npos) {
            target.erase(hash);
        }
        auto path = (file.parent_path() / target).lexically_normal();
        // Marked as seen before it is read, so two drawings that refer to each other do not
        // recurse for ever.
        if (!seen.insert(path).second) {
            continue;
        }
        std::string content;
        if (!readWholeFile(path, content)) {
            if (error.empty()) {
                error = file.filename().string() + " refers to " + target + ", which cannot be read";
            }
            continue;
        }
        if (content.find('\0') != std::string::npos && error.empty()) {
            error = file.filename().string() + " refers to " + target + ", which is not a text file";
        }
        found.push_back(path);
        if (path.extension() == ".svg") {
            collectReferences(content, path, seen, found, error);
        }
    }
}

} // namespace

// On success error is left as it was, so the caller should pass it in empty: an empty result alone
// may just come from empty text.
std::string fillTemplate(const std::string& text, const std::map<std::string, std::string>& params,
                         std::string& error) {
    std::string result;
    result.reserve(text.size());
    size_t pos = 0;
    while (true) {
        size_t open = text.find("{{", pos);
        if (open == std::string::npos) {
            result.append(text, pos, std::string::npos);
            return result;
        }
        size_t close = text.find("}}", open + 2);
        if (close == std::string::npos) {
            error = "a \"{{\" is never closed";
            return "";
        }
        std::string name = trim(text.substr(open + 2, close - open - 2));
        bool valid = !name.empty();
        for (char c : name) {
            valid = valid && isNameChar(c);
        }
        if (!valid) {
            error = "\"{{" + text.substr(open + 2, close - open - 2) + "}}\" is not a parameter name";
            return "";
        }
        auto value = params.find(name);
        if (value == params.end()) {
            error = "uses parameter \"" + name + "\", which the entry does not give";
            return "";
        }
        result.append(text, pos, open - pos);
        result += value->second;
        // Moves on in text, not in result, so marks inside an inserted value are not expanded. In
        // "a{{x}}b" open is 1, close is 4 and scanning resumes at 6, the "b".
        pos = close + 2;
    }
}

std::vector<std::filesystem::path> svgReferences(const std::string& svgText,
                                                 const std::filesystem::path& svgFile, std::string& error) {
    // Starting with the drawing itself keeps it out of its own list when another file refers back
    // to it.
    std::set<std::filesystem::path> seen = {svgFile.lexically_normal()};
    std::vector<std::filesystem::path> found;
    collectReferences(svgText, svgFile, seen, found, error);
    return found;
}

} // namespace velmora::tools
