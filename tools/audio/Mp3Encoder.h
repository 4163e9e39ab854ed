// Turns a finished AudioBuffer into an MP3 file with libmp3lame: constant bit rate, with the
// encoder's gapless header, so players that honour it loop without the codec's padding gap.
#pragma once

#include "AudioBuffer.h"

#include <filesystem>
#include <string>

namespace velmora::tools {

// Encodes at `kbps` and writes the file atomically (a temporary beside it, then a rename), so a
// failure never leaves half a file at `out`. "" on success, else what went wrong.
std::string writeMp3(const AudioBuffer& buffer, int kbps, const std::filesystem::path& out);

// Writes bytes to path through a temporary file beside it and a rename; "" or the error.
std::string writeFileAtomically(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);

} // namespace velmora::tools
