// The game's one speaking voice: espeak-ng with a clear female variant, a little slower than
// its default, its output trimmed of silence, softened and levelled like the other sounds.
#pragma once

#include "AudioBuffer.h"

#include <string>

namespace velmora::tools {

// Speaks the text into a mono buffer at the synthesiser's own rate. espeak-ng keeps global
// state, so calls from any number of threads are taken one at a time. "" or what went wrong
// goes to `error`.
AudioBuffer speak(const std::string& text, std::string& error);

} // namespace velmora::tools
