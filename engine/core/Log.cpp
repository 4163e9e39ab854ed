/*
 * Passes each log line through one shared, locked state to a replaceable sink or to standard
 * error. Public calls take the lock and then use writeLocked, which filters by level. The
 * once-only calls first look up their key in a set of those already said. LogCapture borrows the
 * sink for its lifetime and puts the former one back.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine {

namespace {

// `lock` guards the other fields; hold it for every read or change of them.
struct LogState {
    std::mutex lock;
    Log::Sink sink;
    LogLevel minimum = LogLevel::Info;
    std::set<std::string> said;
};

LogState& state() {
    // Never destroyed: static destructors elsewhere may still log at exit.
    static auto* log = new LogState;
    return *log;
}

void printToStderr(LogLevel level, const std::string& message) {
    const char* prefix = level == LogLevel::Warning ? "warning: "
                         : level == LogLevel::Error ? "error: "
                         : level == LogLevel::Debug ? "debug: "
                                                    : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
    std::fflush(stderr);
}

// The caller must hold the lock, which is not recursive: taking it again here would deadlock.
void writeLocked(LogState& log, LogLevel level, const std::string& message) {
    if (level < log.minimum) {
        return;
    }
    if (log.sink) {
        log.sink(level, message);
    } else {
        printToStderr(level, message);
    }
}

void writeOnce(LogLevel level, const std::string& key, const std::string& message) {
    LogState& log = state();
    std::lock_guard guard(log.lock);
    // The level is part of the key, so "warning:a.png" and "error:a.png" are each said once. A key
    // is recorded even when the minimum level then drops its line.
    if (log.said.insert(logLevelName(level) + (":" + key)).second) {
        writeLocked(log, level, message);
    }
}

} // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::write(LogLevel level, const std::string& message) {
    LogState& log = state();
    std::lock_guard guard(log.lock);
    writeLocked(log, level, message);
}

void Log::warningOnce(const std::string& key, const std::string& message) {
    writeOnce(LogLevel::Warning, key, message);
}

void Log::errorOnce(const std::string& key, const std::string& message) {
    writeOnce(LogLevel::Error, key, message);
}

void Log::forgetRepeats() {
    LogState& log = state();
    std::lock_guard guard(log.lock);
    log.said.clear();
}

Log::Sink Log::setSink(Sink sink) {
    LogState& log = state();
    std::lock_guard guard(log.lock);
    Sink previous = std::move(log.sink);
    log.sink = std::move(sink);
    return previous;
}

void Log::setMinimumLevel(LogLevel level) {
    LogState& log = state();
    std::lock_guard guard(log.lock);
    log.minimum = level;
}

LogCapture::LogCapture() {
    Log::forgetRepeats();
    // The sink holds a bare `this`, hence no copying. The minimum level still applies, so lines
    // below it are not captured. Nested captures must end in reverse order, or a sink would be
    // restored after its capture is gone.
    previous_ = Log::setSink([this](LogLevel level, const std::string& text) {
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
    Log::forgetRepeats();
}

int LogCapture::count(LogLevel level, const std::string& text) const {
    int found = 0;
    for (const Line& line : lines_) {
        // Adds one per matching line, however often the text occurs in it; an empty text matches
        // every line of the level.
        found += line.level == level && line.text.find(text) != std::string::npos;
    }
    return found;
}

std::string LogCapture::above(LogLevel level) const {
    std::string out;
    for (const Line& line : lines_) {
        if (line.level >= level) {
            out += std::string(logLevelName(line.level)) + ": " + line.text + "\n";
        }
    }
    return out;
}

} // namespace engine
