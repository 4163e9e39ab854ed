/*
 * Turns game events into JSON lines in four files. open() comes first, as it sets the folder and
 * the file handles; then host(), audio(), scene() and message() each build an object stamped by
 * now() and hand it to writeLine(). writeSettings() stands apart and dumps the shared settings
 * store into the same folder in one go.
 */
#include "app/RunRecorder.h"

#include "app/JsonValue.h"
#include "engine/core/Director.h"
#include "engine/storage/SettingsStore.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace app {

namespace {
std::FILE* openLines(const std::string& folder, const char* name, std::string& error) {
    const std::string path = (std::filesystem::path(folder) / name).string();
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = "cannot write " + path;
    }
    return f;
}
} // namespace

bool RunRecorder::open(const std::string& folder, std::string& error) {
    folder_ = folder;
    host_ = openLines(folder, "host.jsonl", error);
    audio_ = openLines(folder, "audio.jsonl", error);
    scenes_ = openLines(folder, "scenes.jsonl", error);
    messages_ = openLines(folder, "messages.jsonl", error);
    // All four are tried even after a failure, so error names the last one that failed; those that
    // opened stay open until the destructor.
    return host_ && audio_ && scenes_ && messages_;
}

RunRecorder::~RunRecorder() {
    for (std::FILE* f : {host_, audio_, scenes_, messages_}) {
        if (f) {
            std::fclose(f);
        }
    }
}

double RunRecorder::now() {
    // For example 1.23456 becomes 12345.6, rounds to 12346 and comes back as 1.2346.
    return std::round(engine::Director::get().getTime() * 10000.0) / 10000.0;
}

void RunRecorder::writeLine(std::FILE* file, nlohmann::json line) {
    // A record made before open(), or for a file that could not be opened, is dropped silently.
    if (!file) {
        return;
    }
    const std::string text = jsonText(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file); // written as it happens: a crashed run still leaves its records
}

void RunRecorder::host(const std::string& method, const nlohmann::json& params) {
    nlohmann::json line = nlohmann::json::object();
    line["t"] = now();
    line["method"] = method;
    // Null, array or scalar params are written as {}, so a reader always finds an object here.
    line["params"] = params.is_object() ? params : nlohmann::json::object();
    writeLine(host_, std::move(line));
}

void RunRecorder::audio(nlohmann::json entry) {
    nlohmann::json line = {{"t", now()}};
    // update() overwrites equal keys, so an entry with its own "t" replaces the stamp.
    line.update(entry);
    writeLine(audio_, std::move(line));
}

void RunRecorder::scene(nlohmann::json entry) {
    nlohmann::json line = {{"t", now()}};
    line.update(entry);
    writeLine(scenes_, std::move(line));
}

void RunRecorder::message(const std::string& title, const std::string& text) {
    writeLine(messages_, {{"t", now()}, {"title", title}, {"text", text}});
}

bool RunRecorder::writeSettings(std::string& error) {
    nlohmann::json settings = nlohmann::json::object();
    for (const auto& entry : engine::SettingsStore::shared().all()) {
        settings[entry.key] = jsonFromValue(entry.value);
    }
    const std::string path = (std::filesystem::path(folder_) / "settings.json").string();
    std::ofstream out(path);
    out << jsonText(settings, 2) << "\n";
    // Writing to a stream that never opened fails too, so this test also catches a failed open.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace app
