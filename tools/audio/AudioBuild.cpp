/*
 * Takes each kind of sound from its source to an MP3 file. Effects and music share build(): the
 * JSON is read, parsed into a recipe or score, rendered to a buffer and encoded, and errors thrown
 * in the first three steps become the returned message. Speech has no source file and reports
 * through a string, so it takes its own short path.
 */
#include "AudioBuild.h"

#include "JsonFields.h"
#include "Mp3Encoder.h"
#include "MusicScore.h"
#include "SoundRecipe.h"
#include "SpeechVoice.h"

#include <fstream>
#include <sstream>

namespace velmora::tools {

namespace {

constexpr int kEffectKbps = 96; // mono effects
constexpr int kMusicKbps = 128; // stereo music
constexpr int kVoiceKbps = 48;  // mono speech at the synthesiser's 22 kHz

// Reads and parses a JSON source, comments allowed; throws SourceError on failure.
nlohmann::json readJson(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw SourceError("cannot be read");
    }
    std::stringstream text;
    text << file.rdbuf();
    try {
        // The last two arguments make the parser throw, which the catch below relies on, and skip
        // comments.
        return nlohmann::json::parse(text.str(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& error) {
        throw SourceError(std::string("is not valid JSON: ") + error.what());
    }
}

// Nothing is written to out until rendering has succeeded, so a source that fails to parse leaves
// an earlier output as it was.
template <typename Parse, typename Render>
std::string build(const std::filesystem::path& source, const std::filesystem::path& out, int kbps,
                  Parse parse, Render render) {
    AudioBuffer buffer;
    try {
        buffer = render(parse(readJson(source)));
    } catch (const SourceError& error) {
        return source.string() + ": " + error.what();
    } catch (const nlohmann::json::exception& error) {
        return source.string() + ": " + error.what();
    } catch (const std::bad_alloc&) {
        return source.string() + ": too long to make (out of memory)";
    }
    std::string error = writeMp3(buffer, kbps, out);
    return error.empty() ? "" : source.string() + ": " + error;
}

} // namespace

std::string buildSound(const std::filesystem::path& recipe, const std::filesystem::path& out) {
    return build(recipe, out, kEffectKbps, parseSoundRecipe, renderSound);
}

std::string buildMusic(const std::filesystem::path& tune, const std::filesystem::path& out) {
    return build(tune, out, kMusicKbps, parseMusicScore, renderMusic);
}

std::string buildVoice(const std::string& text, const std::filesystem::path& out) {
    std::string error;
    AudioBuffer buffer = speak(text, error);
    // The buffer is used only when speak left error empty.
    if (error.empty()) {
        error = writeMp3(buffer, kVoiceKbps, out);
    }
    return error.empty() ? "" : "voice \"" + text + "\": " + error;
}

} // namespace velmora::tools
