// The game's persisted settings: bool, int and string values by key, each read with a default
// for when it is absent. Kept in an SQLite file where every change is its own committed
// transaction, so a crash loses at most the change it interrupted; a store that cannot be read is
// moved aside with one warning and the game starts on its defaults.
//
// Outside hands on the file: a row that cannot be read (a kind or value another program wrote,
// one too long) is skipped with one warning and the other keys kept; a read-only store is read
// and this run's changes live in memory only (said once); a symbolic link is refused, so the
// store never creates or writes a file somewhere else; a store another process holds locked
// never makes a frame wait: a write that finds it busy is kept and written with a later one. A
// file whose schema holds more than the game's one table (a trigger, a view, another table) or
// that is larger than kMaxFileBytes is set aside like a damaged one.
#pragma once

#include "engine/core/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
public:
    // One stored setting; the value's type (Bool, Int or String) is its kind.
    struct Entry {
        std::string key;
        Value value;
        bool operator==(const Entry&) const = default;
    };

    // A store in memory: it works, but nothing outlives the process.
    SettingsStore();
    explicit SettingsStore(const std::string& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The process-wide store; in memory until openShared is called.
    static SettingsStore& shared();
    // Opens the shared store on a file (an empty path goes back to memory). Values set on the
    // shared store before this call are dropped, so call it before the first scene runs.
    static void openShared(const std::string& path);

    // Closes the current file (if any) and opens `path`, creating it and its folder when missing.
    void open(const std::string& path);
    // The file behind the store; empty while it lives in memory only (also when the file could
    // not be opened at all).
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    bool has(const std::string& key) const;
    // Every stored setting, ordered by key.
    std::vector<Entry> all() const;

    // Writes what a busy file refused earlier, then folds the write-ahead log back into the main
    // file.
    void flush();
    // Called after each change that reached the file, so a platform that keeps the file
    // elsewhere (a browser's storage) can copy it there.
    void setWriteObserver(std::function<void()> observer) { writeObserver_ = std::move(observer); }

    // Rows longer than these are unreadable; more rows than kMaxRows are left unread.
    static constexpr size_t kMaxKeyBytes = 1024;
    static constexpr size_t kMaxValueBytes = 64 * 1024;
    static constexpr size_t kMaxRows = 10000;
    // A store file (or its write-ahead log) larger than this is set aside unread.
    static constexpr uintmax_t kMaxFileBytes = 16u << 20;

private:
    void set(const std::string& key, Value value);
    // Writes one value; false when the file said busy (or refused it otherwise).
    bool write(const std::string& key, const Value& value);
    // Retries the writes a busy file refused, oldest first, until one is refused again.
    void writePending();
    void close();
    // Opens and checks the file; false with `problem` set when it is not a usable store, and
    // `damaged` set when that is the file's fault (not a database, damaged, a foreign schema)
    // rather than the moment's (locked, no permission, disk full).
    bool openDatabase(const std::string& path, std::string& problem, bool& damaged, bool readOnly);
    bool loadValues(std::string& problem, bool& damaged);
    // Renames an unusable file (and its journal files) out of the way; the new name, or empty.
    static std::string setAside(const std::string& path, std::string& renameError);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Value> values_;
    std::vector<std::string> pending_; // keys a busy file refused, in order, each once
    bool readOnly_ = false;
    bool warnedAboutWrites_ = false;
    bool warnedAboutBusy_ = false;
    std::function<void()> writeObserver_;
};

} // namespace engine
