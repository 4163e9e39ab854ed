// The records of a scripted run, written into its output folder as things happen: one JSON object
// a line in host.jsonl, audio.jsonl, scenes.jsonl and messages.jsonl, each stamped with the game
// time `t` in seconds; settings.json once at the end.
#pragma once

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace app {

class RunRecorder {
public:
    // Opens (truncating) the four line files in `folder`; false with `error` when one cannot be made.
    bool open(const std::string& folder, std::string& error);
    ~RunRecorder();

    void host(const std::string& method, const nlohmann::json& params);
    void audio(nlohmann::json entry);
    void scene(nlohmann::json entry);
    void message(const std::string& title, const std::string& text);
    bool writeSettings(std::string& error);

    // The game time now, rounded to a tenth of a millisecond so the records are stable.
    static double now();

private:
    void writeLine(std::FILE* file, nlohmann::json line);
    std::string folder_;
    std::FILE* host_ = nullptr;
    std::FILE* audio_ = nullptr;
    std::FILE* scenes_ = nullptr;
    std::FILE* messages_ = nullptr;
};

} // namespace app
