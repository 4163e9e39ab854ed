// Reading what a scripted run wrote: its JSON-lines records, whole files, and the README's
// example script as a reader would copy it.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// One JSON value a line; a line that is not JSON reads as null (and fails the comparison it is in).
inline std::vector<nlohmann::json> readLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return lines;
}

inline std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first indented block under "## Scripted runs" in the README; empty when there is none.
inline std::string readmeExampleScript(const std::filesystem::path& readme) {
    std::ifstream in(readme);
    std::string line, script;
    bool inSection = false, inExample = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Scripted runs";
            inExample = false;
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (line.rfind("    ", 0) == 0) {
            inExample = true;
            script += line.substr(4) + "\n";
        } else if (inExample && !line.empty()) {
            break;
        }
    }
    return script;
}

} // namespace test
