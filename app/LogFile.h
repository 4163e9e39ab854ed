// The game's warnings and errors written down where a player who started it from the launcher
// can find them: $XDG_STATE_HOME/velmora/velmora.log, the run before kept as velmora.log.1. The
// file is capped, so a game that warns in a loop cannot fill the disk; past the cap one line says
// so and the rest goes to standard error only. Every line still goes to standard error as before.
#pragma once

#include "engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <string>

namespace app {

class LogFile {
public:
    static constexpr long kMaxBytes = 1 << 20;

    // Moves an earlier log to `path`.1 and starts `path`; problem() says why when it cannot.
    explicit LogFile(const std::string& path, long maxBytes = kMaxBytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    const std::string& problem() const { return problem_; }
    // The engine's log goes to standard error and, from warnings up, to this file while the sink
    // is installed (until the object goes).
    void install();
    void write(engine::LogLevel level, const std::string& message);

private:
    std::FILE* file_ = nullptr;
    long written_ = 0;
    long maxBytes_;
    bool full_ = false;
    bool installed_ = false;
    std::string problem_;
};

} // namespace app
