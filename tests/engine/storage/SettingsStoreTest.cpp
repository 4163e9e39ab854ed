#include "engine/storage/SettingsStore.h"

#include "engine/core/Log.h"
#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::SettingsStore;
using engine::Value;

namespace {

class SettingsStoreTest : public testing::Test {
protected:
    static std::string readBytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void writeBytes(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static size_t lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }
    // A store of the game's holding "Scene", with `sql` run on it afterwards by another program.
    static std::function<void(const std::string&)> addedToAStore(const char* sql) {
        return [sql](const std::string& p) {
            { SettingsStore(p).setString("Scene", "Spa"); }
            sqlite3* db = nullptr;
            sqlite3_open(p.c_str(), &db);
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            sqlite3_close(db);
        };
    }

    test::TempDir temp{"settings"};
    const fs::path folder = temp.path();
    const std::string path = (folder / "settings.db").string();
};

TEST_F(SettingsStoreTest, ValuesSurviveAReopenWithTheirKinds) {
    const std::string awkwardKey = "Robert'); DROP TABLE settings;--";
    {
        SettingsStore store(path);
        EXPECT_EQ(store.path(), path);
        store.setBool("Was In GamePlay", true);
        store.setInt("Final Ad Count", 3);
        store.setInt("Caharacter", -2);
        store.setString("Scene", "Spa");
        store.setString(awkwardKey, std::string("line\nbreak and \0 zero", 21));
        store.setInt("Mehndi", 4);
        store.setString("Mehndi", "changed kind"); // the last write decides the kind
        store.setBool("MfxOff", true);
        store.setBool("MfxOff", false);
    }
    SettingsStore reopened(path);
    EXPECT_TRUE(reopened.getBool("Was In GamePlay"));
    EXPECT_EQ(reopened.getInt("Final Ad Count"), 3);
    EXPECT_EQ(reopened.getInt("Caharacter", 1), -2);
    EXPECT_EQ(reopened.getString("Scene"), "Spa");
    EXPECT_EQ(reopened.getString(awkwardKey), std::string("line\nbreak and \0 zero", 21));
    EXPECT_TRUE(reopened.has("MfxOff"));
    EXPECT_FALSE(reopened.getBool("MfxOff", true));

    const std::vector<SettingsStore::Entry> expected = {
        {"Caharacter", Value(-2)},
        {"Final Ad Count", Value(3)},
        {"Mehndi", Value("changed kind")},
        {"MfxOff", Value(false)},
        {awkwardKey, Value(std::string("line\nbreak and \0 zero", 21))},
        {"Scene", Value("Spa")},
        {"Was In GamePlay", Value(true)},
    };
    EXPECT_EQ(reopened.all(), expected);
}

TEST_F(SettingsStoreTest, AbsentKeysGiveTheirDefaults) {
    SettingsStore store(path);
    EXPECT_FALSE(store.has("Selected Color"));
    EXPECT_EQ(store.getInt("Selected Color", 1), 1);
    EXPECT_TRUE(store.getBool("In App Review", true));
    EXPECT_FALSE(store.getBool("In App Review"));
    EXPECT_EQ(store.getString("Scene", "none"), "none");
    EXPECT_EQ(store.getString("Scene"), "");
    EXPECT_TRUE(store.all().empty());
    // An empty string is a value, not an absence.
    store.setString("Scene", "");
    EXPECT_EQ(store.getString("Scene", "none"), "");
}

TEST_F(SettingsStoreTest, FlushFoldsTheLogIntoTheFile) {
    SettingsStore store(path);
    store.setInt("MM Ad", 9);
    EXPECT_GT(fs::file_size(path + "-wal"), 0u);
    store.flush();
    EXPECT_EQ(fs::file_size(path + "-wal"), 0u);
    // A copy of the main file alone now holds the value.
    fs::copy_file(path, (folder / "copy.db").string());
    EXPECT_EQ(SettingsStore((folder / "copy.db").string()).getInt("MM Ad"), 9);
}

TEST_F(SettingsStoreTest, AnUnreadableStoreIsSetAsideAndDefaultsUsed) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    };
    const Case cases[] = {
        {"not a database",
         [](const std::string& p) { writeBytes(p, std::string(5000, 'x') + "not sqlite"); }},
        {"wrong schema",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(k, v); INSERT INTO prefs VALUES('Scene', 'Spa');", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a settings table of another shape",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db,
                          "CREATE TABLE settings(key, kind, value); PRAGMA user_version = 1;"
                          "INSERT INTO settings VALUES('Scene', NULL, 'Spa');",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        // The game's own table and more: what was added is not ours to run or keep.
        {"a trigger that runs on every write",
         addedToAStore("CREATE TABLE junk(x); CREATE TRIGGER grow AFTER UPDATE ON settings "
                       "BEGIN INSERT INTO junk VALUES(randomblob(25000)); END;")},
        {"a trigger alone",
         addedToAStore("CREATE TRIGGER again AFTER INSERT ON settings "
                       "BEGIN UPDATE settings SET value = value WHERE key = 'Scene'; END;")},
        {"a view", addedToAStore("CREATE VIEW everything AS SELECT * FROM settings")},
        {"far larger than a store of the game's",
         [](const std::string& p) {
             SettingsStore store(p);
             for (int i = 0; i < 300; ++i) {
                 store.setString("key " + std::to_string(i), std::string(60000, 'x'));
             }
             store.flush();
             ASSERT_GT(fs::file_size(p), SettingsStore::kMaxFileBytes);
         }},
        {"damaged pages",
         [](const std::string& p) {
             {
                 SettingsStore store(p);
                 for (int i = 0; i < 400; ++i) {
                     store.setString("key " + std::to_string(i),
                                     std::string(200, static_cast<char>('a' + i % 26)));
                 }
             }
             std::string bytes = readBytes(p);
             ASSERT_GT(bytes.size(), 6 * 4096u);
             std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 5 * 4096, '\xab');
             writeBytes(p, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.spoil(path);
        // An earlier corrupt copy is kept, not overwritten.
        writeBytes(path + ".corrupt-1", "older");
        const std::string spoiled = readBytes(path);

        testing::internal::CaptureStderr();
        {
            SettingsStore store(path);
            const std::string warning = testing::internal::GetCapturedStderr();
            EXPECT_EQ(lineCount(warning), 1u) << warning;
            EXPECT_NE(warning.find(path), std::string::npos) << warning;
            EXPECT_EQ(store.path(), path);
            EXPECT_TRUE(store.all().empty());
            EXPECT_EQ(store.getString("Scene", "default"), "default");
            store.setInt("Mascara", 2);
        }
        EXPECT_EQ(readBytes(path + ".corrupt-1"), "older");
        EXPECT_TRUE(readBytes(path + ".corrupt-2") == spoiled)
            << "the set-aside file differs from the spoiled one";

        testing::internal::CaptureStderr();
        SettingsStore reopened(path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(reopened.getInt("Mascara"), 2);
    }
}

TEST_F(SettingsStoreTest, AStoreLockedByAnotherProcessIsLeftAlone) {
    {
        SettingsStore store(path);
        store.setString("Scene", "Spa");
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);

    testing::internal::CaptureStderr();
    {
        SettingsStore store(path);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lineCount(warning), 1u) << warning;
        EXPECT_NE(warning.find(path), std::string::npos) << warning;
        EXPECT_EQ(store.path(), "");
        EXPECT_EQ(store.getString("Scene", "default"), "default");
    }
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(SettingsStore(path).getString("Scene"), "Spa");
}

// Rows another program wrote that cannot be read cost their own keys only, with one warning; the
// store stays the game's and is written as before (an unknown kind used to set it all aside).
TEST_F(SettingsStoreTest, AnUnreadableRowCostsOnlyItsOwnKey) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(
                  db,
                  "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);"
                  "PRAGMA user_version = 1;"
                  "INSERT INTO settings VALUES('Scale', 'float', 1.5);"
                  "INSERT INTO settings VALUES('MM Ad', 'int', 'twelve');"
                  "INSERT INTO settings VALUES('Final Ad Count', 'int', 1099511627776);"
                  "INSERT INTO settings VALUES('Rate us', 'bool', X'01');"
                  "INSERT INTO settings VALUES('Scene', 'string', 'Spa');"
                  "INSERT INTO settings VALUES('MfxOff', 'bool', 1);"
                  "INSERT INTO settings VALUES('Mascara', 'int', 3);",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    engine::LogCapture log;
    {
        SettingsStore store(path);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(
            log.lines()[0].text.find(path + ": skipped 4 settings that cannot be read (first \"Scale\""),
            std::string::npos)
            << log.lines()[0].text;
        EXPECT_EQ(store.path(), path);
        EXPECT_EQ(store.getString("Scene"), "Spa");
        EXPECT_TRUE(store.getBool("MfxOff"));
        EXPECT_EQ(store.getInt("Mascara"), 3);
        EXPECT_FALSE(store.has("MM Ad"));
        EXPECT_FALSE(store.has("Final Ad Count"));
        store.setInt("MM Ad", 1); // replaces the row that could not be read
    }
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.getInt("MM Ad"), 1);
    EXPECT_EQ(reopened.getString("Scene"), "Spa");
}

// A store path that is a symbolic link, dangling or not, is refused: SQLite would otherwise create
// or write the file it points at, wherever that is.
TEST_F(SettingsStoreTest, AStorePathThatIsASymbolicLinkIsRefused) {
    const fs::path outside = folder / "outside";
    fs::create_directories(outside);
    for (const fs::path& target : {outside / "made-here.db", outside / "existing.db"}) {
        SCOPED_TRACE(target.string());
        if (target.filename() == "existing.db") {
            SettingsStore(target.string()).setString("Scene", "Spa");
        }
        fs::remove(path);
        fs::create_symlink(target, path);
        engine::LogCapture log;
        SettingsStore store(path);
        EXPECT_EQ(log.count(engine::LogLevel::Warning, path + " is a symbolic link, which is refused"), 1);
        EXPECT_EQ(store.path(), "");
        EXPECT_EQ(store.getString("Scene", "default"), "default");
        store.setString("Scene", "Shower");
        EXPECT_EQ(store.getString("Scene"), "Shower");
    }
    EXPECT_FALSE(fs::exists(outside / "made-here.db"));
    EXPECT_EQ(SettingsStore((outside / "existing.db").string()).getString("Scene"), "Spa");
}

// A read-only store is read; this run's changes are kept in memory, said once, and the file is
// left as it was. Run as another user when the tests run as root, for whom nothing is read-only.
TEST_F(SettingsStoreTest, AReadOnlyStoreIsReadAndChangesStayInMemory) {
    {
        SettingsStore store(path);
        store.setInt("MM Ad", 5);
        store.setString("Scene", "Spa");
    }
    const std::string before = readBytes(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    auto check = [this] {
        int faults = 0;
        engine::LogCapture log;
        SettingsStore store(path);
        faults += store.getInt("MM Ad") != 5;
        faults += store.getString("Scene") != "Spa";
        store.setInt("MM Ad", 6);
        store.setInt("Mascara", 2);
        faults += store.getInt("MM Ad") != 6;
        faults += log.lines().size() != 1;
        faults += log.count(engine::LogLevel::Warning,
                            path + " is read-only; changes this run are kept in memory") != 1;
        return faults;
    };
    if (::getuid() != 0) {
        EXPECT_EQ(check(), 0);
    } else {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            _exit(::setgid(65534) == 0 && ::setuid(65534) == 0 ? check() : 100);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "faults seen by the other user";
    }
    EXPECT_TRUE(readBytes(path) == before);
}

// Another process in the middle of a write transaction: a set answers at once instead of waiting
// for the lock (it used to wait up to 2 s, every time), the game sees the value, one warning says
// so, and the value reaches the file with the first write after the lock is gone.
// The write observer (a page copies the file to the browser's storage on it) hears each change
// that reached the file, and none that a busy file refused until it is written.
TEST_F(SettingsStoreTest, WritesToAStoreLockedByAWriterNeverWaitAndAreSavedLater) {
    SettingsStore store(path);
    int written = 0;
    store.setWriteObserver([&] { ++written; });
    store.setInt("MM Ad", 1);
    EXPECT_EQ(written, 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    engine::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 2; i <= 5; ++i) {
        store.setInt("MM Ad", i);
    }
    store.setString("Scene", "Spa");
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::milliseconds(500)); // five writes: ten seconds before
    EXPECT_EQ(store.getInt("MM Ad"), 5);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "is locked by another process; changes are kept"), 1);
    EXPECT_EQ(written, 1);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.setBool("MfxOff", true);
    EXPECT_EQ(written, 4); // "MM Ad" and "Scene" kept from before, then "MfxOff"
    SettingsStore reader(path);
    EXPECT_EQ(reader.getInt("MM Ad"), 5);
    EXPECT_EQ(reader.getString("Scene"), "Spa");
    EXPECT_TRUE(reader.getBool("MfxOff"));
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeCreatedStillWorksInMemory) {
    fs::create_directories(folder / "settings.db"); // a folder where the file should be
    testing::internal::CaptureStderr();
    SettingsStore store(path);
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(warning), 1u) << warning;
    EXPECT_NE(warning.find(path), std::string::npos) << warning;
    EXPECT_TRUE(fs::is_directory(folder / "settings.db"));
    EXPECT_EQ(store.path(), "");
    store.setBool("SfxOff", true);
    EXPECT_TRUE(store.getBool("SfxOff"));
}

// A child process writes as fast as it can and is killed at some point inside a write; the store
// must then open cleanly and hold a value that some complete write left.
TEST_F(SettingsStoreTest, AWriteInterruptedByAKilledProcessLeavesAConsistentStore) {
    auto payloadFor = [](int i) { return std::string(1000 + i % 500, static_cast<char>('a' + i % 26)); };
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            SettingsStore store(path);
            for (int i = 1;; ++i) {
                store.setInt("counter", i);
                store.setString("payload", payloadFor(i));
                if (i == 20) {
                    const char byte = 1;
                    (void)!write(ready[1], &byte, 1);
                }
            }
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(round * 3000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        testing::internal::CaptureStderr();
        SettingsStore store(path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        const int counter = store.getInt("counter");
        EXPECT_GE(counter, 20);
        const std::string payload = store.getString("payload");
        // The two keys are written one after the other, so the payload is this write's or the one before.
        EXPECT_TRUE(payload == payloadFor(counter) || payload == payloadFor(counter - 1))
            << "counter " << counter << ", payload of " << payload.size() << " bytes";
        EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    }
}

TEST(SettingsStoreShared, StartsInMemoryUntilOpenedOnAFile) {
    const test::TempDir temp("shared");
    const std::string file = temp.string() + "/nested/settings.db";

    SettingsStore::openShared("");
    EXPECT_EQ(SettingsStore::shared().path(), "");
    SettingsStore::shared().setInt("MM Dialog", 5);
    SettingsStore::openShared(file);
    EXPECT_FALSE(SettingsStore::shared().has("MM Dialog"));
    SettingsStore::shared().setInt("MM Dialog", 6);
    EXPECT_EQ(SettingsStore(file).getInt("MM Dialog"), 6);

    SettingsStore::openShared("");
}

} // namespace
