// SIGTERM and SIGINT end the real program cleanly: a headless run stops within moments and still
// writes its records, with the status a shell reports for the signal.
#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Starts velmora with `args`, sends `signal` after `after`, and returns the wait status, or -1 when
// it had not ended 30 s later (it is then killed).
int statusAfterSignal(std::vector<std::string> args, int signal, std::chrono::milliseconds after) {
    args.insert(args.begin(), VELMORA_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    // The status is the subject here: under the leak checker a closed GL driver's own leaks
    // would replace it, so the child does not check for leaks.
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) {
            environment.emplace_back(*e);
        }
    }
    environment.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    for (std::string& e : environment) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, VELMORA_EXECUTABLE, nullptr, nullptr, argv.data(), envp.data()) != 0) {
        ADD_FAILURE() << "cannot start " << VELMORA_EXECUTABLE;
        return -1;
    }
    std::this_thread::sleep_for(after);
    kill(pid, signal);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

} // namespace

TEST(SignalTest, HeadlessRunsEndCleanlyOnSigtermAndSigint) {
    test::TempDir folder("signals");
    {
        // Hours of game time: far more than a minute of wall time even for a fast machine.
        std::ofstream script(folder / "long.txt");
        for (int i = 0; i < 200; ++i) {
            script << "wait 3600\n";
        }
    }
    for (const int signal : {SIGTERM, SIGINT}) {
        const struct {
            const char* what;
            std::vector<std::string> args;
            const char* record;
        } runs[] = {
            {"monkey",
             {"--monkey", "--minutes", "600", "--out", (folder / "monkey").string()},
             "monkey.json"},
            {"script",
             {"--script", (folder / "long.txt").string(), "--out", (folder / "script").string()},
             "settings.json"},
        };
        for (const auto& run : runs) {
            SCOPED_TRACE(std::string(run.what) + " signal " + std::to_string(signal));
            const std::string out = run.args.back();
            std::filesystem::remove_all(out);
            const int status = statusAfterSignal(run.args, signal, std::chrono::milliseconds(1500));
            ASSERT_NE(status, -1) << "still running 30 s after the signal";
            ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game";
            EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(out) / run.record));
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(out) / "scenes.jsonl"));
        }
    }
}
