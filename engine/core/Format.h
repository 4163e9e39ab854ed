// printf-style formatting into a std::string, for the picture paths the game builds from
// prefixes and numbers ("%s%i.png").
#pragma once

#include <string>

namespace engine {

[[gnu::format(printf, 1, 2)]] std::string format(const char* fmt, ...);

} // namespace engine
