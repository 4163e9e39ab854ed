// The settings store: any SQL text builds the store file (the seeds describe the game's own
// store, broken rows, foreign schemas), which is then opened (read, or set aside as unreadable),
// every key read back, one key written and the file opened again. Text rather than file bytes so
// the seeds can be read; damaged files are the store tests' part.
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path folder;

// Builds the file from the SQL; nothing that attaches or copies to another file is run.
void build(const std::string& path, const std::string& sql) {
    std::string lower = sql;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.find("attach") != std::string::npos || lower.find("vacuum") != std::string::npos ||
        lower.find("load_extension") != std::string::npos) {
        return;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK) {
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1 << 20);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    folder = fs::temp_directory_path() / ("velmora-fuzz-settings-" + std::to_string(::getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const std::string path = (folder / "settings.db").string();
    build(path, std::string(reinterpret_cast<const char*>(data), size));
    {
        engine::SettingsStore store(path);
        for (const auto& entry : store.all()) {
            (void)store.getString(entry.key);
            (void)store.getInt(entry.key);
            (void)store.getBool(entry.key);
        }
        store.setInt("MM Ad", 1);
    }
    engine::SettingsStore again(path);
    (void)again.all();
    return 0;
}
