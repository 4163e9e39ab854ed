#include "engine/storage/SettingsStore.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/FileService.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr int kSchemaVersion = 1;

#ifdef __EMSCRIPTEN__
// A page copies the store's files to the browser's storage between changes; with the rollback
// journal the main file alone is the whole store each time, where a write-ahead log would split it
// across two files (and needs shared memory the page does not have).
const char* const kJournalMode = "PRAGMA journal_mode = DELETE";
#else
const char* const kJournalMode = "PRAGMA journal_mode = WAL";
#endif

const char* const kCreateSchema = "CREATE TABLE settings("
                                  "key TEXT PRIMARY KEY NOT NULL, "
                                  "kind TEXT NOT NULL CHECK(kind IN ('bool', 'int', 'string')), "
                                  "value NOT NULL);"
                                  "PRAGMA user_version = 1;";

const char* const kUpsert = "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Runs a statement that returns at most one row and hands back its first column as text.
bool queryText(sqlite3* db, const char* sql, std::string& result, std::string& problem) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
    } else if (rc == SQLITE_DONE) {
        result.clear();
    } else {
        problem = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool execute(sqlite3* db, const char* sql, std::string& problem) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        problem = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// A text column with any bytes in it (NUL included); NULL reads as empty.
std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// The columns of the settings table as "name:primary-key:not-null", in order, joined by commas.
bool settingsColumns(sqlite3* db, std::string& columns, std::string& problem) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name || ':' || pk || ':' || \"notnull\" "
                           "FROM pragma_table_info('settings')",
                           -1, &statement, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    columns.clear();
    int rc = 0;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (!columns.empty()) {
            columns += ",";
        }
        columns += columnText(statement, 0);
    }
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

} // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const std::string& path) {
    open(path);
}

SettingsStore::~SettingsStore() {
    close();
}

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

void SettingsStore::openShared(const std::string& path) {
    shared().open(path);
}

void SettingsStore::close() {
    writePending(); // last chance for what a busy file refused
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    // Closing the last connection checkpoints and removes the write-ahead log.
    sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
    values_.clear();
    pending_.clear();
    readOnly_ = false;
    warnedAboutWrites_ = false;
    warnedAboutBusy_ = false;
}

void SettingsStore::open(const std::string& path) {
    close();
    if (path.empty()) {
        return;
    }
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) {
        FileService::createPrivateDirectories(folder.string(), ec);
    }
    // A link could point anywhere, and SQLite would create the file it names: only a real file.
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        LogLine(LogLevel::Warning)
            << "settings store " << path
            << " is a symbolic link, which is refused; settings will not be saved this run";
        return;
    }

    std::string problem;
    bool damaged = false;
    // The game's own store is a few kilobytes; one far beyond that is not read at all.
    for (const char* suffix : {"", "-wal"}) {
        const uintmax_t bytes = fs::file_size(path + suffix, ec);
        if (!ec && bytes > kMaxFileBytes) {
            problem = "the file " + path + suffix + " holds " + std::to_string(bytes) + " bytes, more than " +
                      std::to_string(kMaxFileBytes);
            damaged = true;
        }
    }
    // A file the user made read-only is read, and its values played with, but never written.
    const bool readOnly = fs::is_regular_file(path, ec) && ::access(path.c_str(), W_OK) != 0;
    if (!damaged && openDatabase(path, problem, damaged, readOnly)) {
        if (readOnly) {
            LogLine(LogLevel::Warning)
                << "settings store " << path
                << " is read-only; changes this run are kept in memory and will not be saved";
        }
        return;
    }
    // SQLite's integrity report spans lines; the warning is one.
    std::replace(problem.begin(), problem.end(), '\n', ' ');
    close();
    std::error_code exists;
    if (!damaged || !fs::is_regular_file(path, exists)) {
        // Nothing to set aside: the file cannot be created or opened, is locked by another
        // process, or something that is not a file stands in the way. Its content may be fine,
        // so it is left as it is.
        LogLine(LogLevel::Warning) << "settings store " << path << " cannot be opened (" << problem
                                   << "); settings will not be saved this run";
        return;
    }
    std::string renameError;
    const std::string aside = setAside(path, renameError);
    if (aside.empty()) {
        LogLine(LogLevel::Warning) << "settings store " << path << " is unreadable (" << problem
                                   << ") and could not be moved aside (" << renameError
                                   << "); settings will not be saved this run";
        return;
    }
    std::string retryProblem;
    if (!openDatabase(path, retryProblem, damaged, false)) {
        close();
        LogLine(LogLevel::Warning) << "settings store " << path << " is unreadable (" << problem
                                   << "), moved it to " << aside << ", but a new store cannot be created ("
                                   << retryProblem << "); settings will not be saved this run";
        return;
    }
    LogLine(LogLevel::Warning) << "settings store " << path << " is unreadable (" << problem
                               << "); moved it to " << aside << " and starting on defaults";
}

bool SettingsStore::openDatabase(const std::string& path, std::string& problem, bool& damaged,
                                 bool readOnly) {
    damaged = false;
    path_ = path; // for the warnings while loading; cleared again if the file is not usable
    // Read-only, the file is read once here and never again, so it is opened as immutable: no
    // lock and no shared-memory file, which a folder we may not write to could not hold.
    std::string name = path;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    if (readOnly) {
        name = "file:";
        for (const char ch : path) {
            if (ch == '%' || ch == '?' || ch == '#') {
                name += engine::format("%%%02X", static_cast<unsigned char>(ch));
            } else {
                name += ch;
            }
        }
        name += "?immutable=1";
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW;
    }
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
        problem = "the file is read-only";
        return false;
    }
    // No busy wait: a file another process holds is answered at once (and written later), so a
    // frame never waits on it.
    sqlite3_busy_timeout(db_, 0);
    // Whatever the file's schema holds is not trusted to run functions with side effects, and
    // the schema itself cannot be altered through this connection.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Only reads until the file is known to be ours, so a foreign file is set aside unchanged.
    // The first statement reads the header: a file that is not a database fails here.
    std::string integrity;
    if (!queryText(db_, "PRAGMA integrity_check(1)", integrity, problem)) {
        const int code = sqlite3_errcode(db_);
        damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        return false;
    }
    if (integrity != "ok") {
        problem = "integrity check: " + integrity;
        damaged = true;
        return false;
    }
    std::string version;
    std::string tables;
    if (!queryText(db_, "PRAGMA user_version", version, problem) ||
        !queryText(db_, "SELECT count(*) FROM sqlite_schema", tables, problem)) {
        return false;
    }
    const bool fresh = version == "0" && tables == "0";
    if (!fresh) {
        if (version != std::to_string(kSchemaVersion)) {
            problem = "not a settings store (schema version " + version + ")";
            damaged = true;
            return false;
        }
        // The game's table and its key index, nothing else: a trigger someone added would run on
        // every write, a view or another table is not ours.
        std::string foreign;
        if (!queryText(db_,
                       "SELECT type || ' \"' || name || '\"' FROM sqlite_schema WHERE NOT "
                       "((type = 'table' AND name = 'settings') OR "
                       "(type = 'index' AND name = 'sqlite_autoindex_settings_1')) LIMIT 1",
                       foreign, problem)) {
            return false;
        }
        if (!foreign.empty()) {
            problem = "not a settings store (it also holds " + foreign + ")";
            damaged = true;
            return false;
        }
        std::string columns;
        if (!settingsColumns(db_, columns, problem)) {
            const int code = sqlite3_errcode(db_);
            damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
            return false;
        }
        if (columns != "key:1:1,kind:0:1,value:0:1") {
            problem = "not a settings store (settings table \"" + columns + "\")";
            damaged = true;
            return false;
        }
        if (!loadValues(problem, damaged)) {
            return false;
        }
    }
    if (readOnly) {
        if (fresh) {
            problem = "the file is read-only and holds no settings store";
            return false;
        }
        readOnly_ = true;
        path_ = path;
        return true;
    }
    std::string mode;
    if (!queryText(db_, kJournalMode, mode, problem) || !execute(db_, "PRAGMA synchronous = FULL", problem)) {
        return false;
    }
    if (fresh && (!execute(db_, "BEGIN IMMEDIATE", problem) || !execute(db_, kCreateSchema, problem) ||
                  !execute(db_, "COMMIT", problem))) {
        return false;
    }
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    path_ = path;
    return true;
}

bool SettingsStore::loadValues(std::string& problem, bool& damaged) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &statement, nullptr) !=
        SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    // A row another program wrote may not read; it costs that key only.
    size_t skipped = 0;
    std::string firstSkipped;
    size_t rows = 0;
    int rc = 0;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW && rows < kMaxRows) {
        ++rows;
        const std::string key = columnText(statement, 0);
        const std::string kind = columnText(statement, 1);
        const int valueType = sqlite3_column_type(statement, 2);
        const int64_t number = sqlite3_column_int64(statement, 2);
        std::string why;
        if (key.size() > kMaxKeyBytes) {
            why = "a key longer than " + std::to_string(kMaxKeyBytes) + " bytes";
        } else if (kind == "bool" && valueType == SQLITE_INTEGER) {
            values_.insert_or_assign(key, Value(number != 0));
        } else if (kind == "int" && valueType == SQLITE_INTEGER &&
                   number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            values_.insert_or_assign(key, Value(static_cast<int>(number)));
        } else if (kind == "string" && valueType == SQLITE_TEXT &&
                   size_t(sqlite3_column_bytes(statement, 2)) <= kMaxValueBytes) {
            values_.insert_or_assign(key, Value(columnText(statement, 2)));
        } else if (kind != "bool" && kind != "int" && kind != "string") {
            why = "unknown kind \"" + kind + "\"";
        } else {
            why = "a value that is not a readable " + kind;
        }
        if (!why.empty() && skipped++ == 0) {
            firstSkipped = "\"" + key.substr(0, 80) + "\": " + why;
        }
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        problem = sqlite3_errmsg(db_);
        damaged = rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_finalize(statement);
    if (skipped > 0) {
        LogLine(LogLevel::Warning) << "settings store " << path_ << ": skipped " << skipped
                                   << (skipped == 1 ? " setting" : " settings")
                                   << " that cannot be read (first " << firstSkipped
                                   << "); the others are kept";
    }
    if (rc == SQLITE_ROW) {
        LogLine(LogLevel::Warning) << "settings store " << path_ << " holds more than " << kMaxRows
                                   << " settings; the rest are not read";
    }
    return true;
}

std::string SettingsStore::setAside(const std::string& path, std::string& renameError) {
    std::error_code ec;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside, ec)) {
            break;
        }
    }
    fs::rename(path, aside, ec);
    if (ec) {
        renameError = ec.message();
        return {};
    }
    // A log left beside the old file must not be replayed into the new one.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(path + suffix, ec)) {
            fs::rename(path + suffix, aside + suffix, ec);
        }
    }
    fs::remove(path + "-shm", ec);
    return aside;
}

bool SettingsStore::write(const std::string& key, const Value& value) {
    // Bound, never spliced into the SQL: keys are free text.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const std::string text = value.asString();
    switch (value.type()) {
    case Value::Type::Bool:
        sqlite3_bind_text(upsert_, 2, "bool", -1, SQLITE_STATIC);
        sqlite3_bind_int64(upsert_, 3, value.asBool() ? 1 : 0);
        break;
    case Value::Type::Int:
        sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int64(upsert_, 3, value.asInt64());
        break;
    default:
        sqlite3_bind_text(upsert_, 2, "string", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
    }
    // Autocommit: this one statement is the whole transaction.
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc == SQLITE_DONE) {
        if (writeObserver_) {
            writeObserver_();
        }
        return true;
    }
    const int code = rc & 0xFF;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        if (std::find(pending_.begin(), pending_.end(), key) == pending_.end()) {
            pending_.push_back(key);
        }
        if (!warnedAboutBusy_) {
            warnedAboutBusy_ = true;
            LogLine(LogLevel::Warning)
                << "settings store " << path_
                << " is locked by another process; changes are kept and saved once it is free";
        }
    } else if (!warnedAboutWrites_) {
        warnedAboutWrites_ = true;
        LogLine(LogLevel::Warning) << "settings store " << path_ << " cannot save \"" << key << "\" ("
                                   << sqlite3_errmsg(db_) << "); changes may be lost";
    }
    return false;
}

void SettingsStore::writePending() {
    if (!upsert_) {
        return;
    }
    while (!pending_.empty()) {
        const std::string key = pending_.front();
        const auto found = values_.find(key);
        if (found != values_.end() && !write(key, found->second)) {
            return; // still busy: it stays first in line
        }
        pending_.erase(pending_.begin());
    }
}

void SettingsStore::set(const std::string& key, Value value) {
    if (upsert_) {
        writePending();
        // Behind older refused writes, this one waits its turn so the file never goes back in time.
        if (pending_.empty()) {
            write(key, value);
        } else if (std::find(pending_.begin(), pending_.end(), key) == pending_.end()) {
            pending_.push_back(key);
        }
    }
    // The running game sees the change even when the disk refused it.
    values_.insert_or_assign(key, std::move(value));
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) const {
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second.asBool();
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second.asInt();
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second.asString();
}

void SettingsStore::setBool(const std::string& key, bool value) {
    set(key, Value(value));
}

void SettingsStore::setInt(const std::string& key, int value) {
    set(key, Value(value));
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    set(key, Value(value));
}

bool SettingsStore::has(const std::string& key) const {
    return values_.count(key) > 0;
}

std::vector<SettingsStore::Entry> SettingsStore::all() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        entries.push_back({key, value});
    }
    return entries;
}

void SettingsStore::flush() {
    writePending();
    if (db_) {
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
}

} // namespace engine
