// The one log of the whole program: every layer reports through it, at a level, and a test can
// capture what was said. By default lines go to standard error as "warning: …" / "error: …"
// (info lines bare); debug lines are dropped unless the minimum level is lowered.
//
// A warning about the same thing (the same missing picture, the same bad key) is said once:
// `warningOnce` keys it, and a repeat with the same key is dropped until `forgetRepeats`.
// Thread-safe; the sink is called with the log's lock held, so it must not log itself.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

class Log {
public:
    Log() = delete;

    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void write(LogLevel level, const std::string& message);
    static void debug(const std::string& message) { write(LogLevel::Debug, message); }
    static void info(const std::string& message) { write(LogLevel::Info, message); }
    static void warning(const std::string& message) { write(LogLevel::Warning, message); }
    static void error(const std::string& message) { write(LogLevel::Error, message); }
    // Says `message` only the first time `key` is seen (a path, a key name).
    static void warningOnce(const std::string& key, const std::string& message);
    static void errorOnce(const std::string& key, const std::string& message);
    // Lets every key of warningOnce/errorOnce speak again (a cache emptied, a new test).
    static void forgetRepeats();

    // Replaces where lines go; an empty sink restores standard error. Returns the previous one.
    static Sink setSink(Sink sink);
    static void setMinimumLevel(LogLevel level);
};

// One line built with <<, logged when it goes out of scope:
//     LogLine(LogLevel::Warning) << "sound " << path << " cannot be loaded";
class LogLine {
public:
    explicit LogLine(LogLevel level) : level_(level) {}
    ~LogLine() { Log::write(level_, text_.str()); }
    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;

    template <class T> LogLine& operator<<(const T& value) {
        text_ << value;
        return *this;
    }

private:
    LogLevel level_;
    std::ostringstream text_;
};

// Collects every line logged while it lives (and passes none on), for tests to assert on.
// Repeats are forgotten on both ends, so a capture sees the first warning about a path even if an
// earlier test already caused it.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // How many lines at `level` contain `text`.
    int count(LogLevel level, const std::string& text) const;
    bool contains(LogLevel level, const std::string& text) const { return count(level, text) > 0; }
    // The lines at `level` or above, one a line; empty when there are none.
    std::string above(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

} // namespace engine
