// What the asset pipeline calls to make the game's sounds: effects from recipes, music from
// tunes, voice-overs from text, each encoded as MP3. Every call is safe from several threads at
// once (voices are spoken one at a time inside), writes its output atomically, and returns ""
// on success or a message naming the source and what is wrong with it.
#pragma once

#include <filesystem>
#include <string>

namespace velmora::tools {

std::string buildSound(const std::filesystem::path& recipe, const std::filesystem::path& out);
std::string buildMusic(const std::filesystem::path& tune, const std::filesystem::path& out);
std::string buildVoice(const std::string& text, const std::filesystem::path& out);

} // namespace velmora::tools
