/*
 * Passes log lines to standard error and copies warnings and errors, time-stamped, into a
 * size-capped file. The constructor sets the old file aside and opens a new one; the engine's
 * lines arrive only once install() has given it a sink that calls write().
 */
#include "app/LogFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace app {

LogFile::LogFile(const std::string& path, long maxBytes) : maxBytes_(maxBytes) {
    // Failures land in ec instead of throwing; the fopen below decides whether there is a log.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::rename(path, path + ".1", ec);
    }
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        problem_ = "cannot write the log " + path + ": " + std::strerror(errno);
    }
}

LogFile::~LogFile() {
    // The sink captures this, so it must go before the file is closed and the object dies.
    if (installed_) {
        engine::Log::setSink({});
    }
    if (file_) {
        std::fclose(file_);
    }
}

void LogFile::install() {
    installed_ = true;
    engine::Log::setSink(
        [this](engine::LogLevel level, const std::string& message) { write(level, message); });
}

void LogFile::write(engine::LogLevel level, const std::string& message) {
    const std::string prefix =
        level == engine::LogLevel::Info ? "" : std::string(engine::logLevelName(level)) + ": ";
    std::fprintf(stderr, "%s%s\n", prefix.c_str(), message.c_str());
    std::fflush(stderr);
    if (!file_ || full_ || level < engine::LogLevel::Warning) {
        return;
    }
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) {
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
    }
    const std::string line = stamp + prefix + message + "\n";
    // A line that would pass the cap is left out whole: with a cap of 100 and 90 written, 10 bytes
    // still fit, while 11 set full_ for good.
    if (written_ + long(line.size()) > maxBytes_) {
        full_ = true;
        std::fputs("the log is full; later lines went to standard error only\n", file_);
    } else {
        std::fputs(line.c_str(), file_);
        written_ += long(line.size());
    }
    std::fflush(file_);
}

} // namespace app
