/*
 * Works out per-user folders from environment variables and, for pictures, from the output of a
 * helper program. The data, config and state folders share xdgFolder(), which falls back on
 * home(); picturesFolder() needs home() first and then prefers what the helper prints. Problems
 * with the helper are only logged, whereas a missing home gives an empty string with `error`
 * filled in.
 */
#include "app/UserFolders.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace app {

namespace {

bool isAbsolute(const char* path) {
    // Accepts null, so a getenv() result can be passed straight in.
    return path && path[0] == '/';
}

// The first line `program argument` prints, read for at most a few seconds; false when it cannot
// be started or does not end well.
bool firstLineOf(const char* program, const char* argument, std::string& line, std::string& error) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made on stdout does not carry close-on-exec, so it survives into the program while
    // both original pipe ends close there.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::string name = program, arg = argument;
    char* argv[] = {name.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // posix_spawnp returns the error number itself, which is why strerror gets rc and not errno.
    // The write end is closed first: while the parent held it open, read() would never see the end
    // of the output.
    if (rc != 0) {
        ::close(pipeFds[0]);
        error = std::string("cannot run ") + program + ": " + std::strerror(rc);
        return false;
    }
    std::string out;
    char buffer[4096];
    pollfd pfd{pipeFds[0], POLLIN, 0};
    // A path is short; a tool that says more, or says nothing for seconds, is not listened to.
    while (out.size() < 64 * 1024 && ::poll(&pfd, 1, 5000) > 0) {
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        out.append(buffer, size_t(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    // A result of 0 means the program is still running, as after a timeout or too much output. It
    // is killed, and the second waitpid collects it so that no zombie stays behind; WIFEXITED is
    // then false and the call fails.
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = std::string(program) + " did not finish well";
        return false;
    }
    // Without a newline, find() gives npos and substr keeps the whole output.
    line = out.substr(0, out.find('\n'));
    return true;
}

} // namespace

std::string UserFolders::home(std::string& error) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        error = "there is no home folder (HOME is not set)";
        return {};
    }
    if (!isAbsolute(home)) {
        error = std::string("there is no home folder (HOME is \"") + home + "\", not an absolute path)";
        return {};
    }
    return home;
}

std::string UserFolders::xdgFolder(const char* variable, const char* fallbackBelowHome, std::string& error) {
    // With XDG_DATA_HOME=/data the result is /data/velmora, and HOME is not consulted. A relative
    // or unset value with HOME=/home/u gives /home/u/.local/share/velmora.
    if (const char* xdg = std::getenv(variable); isAbsolute(xdg)) {
        return std::string(xdg) + "/velmora";
    }
    const std::string homeFolder = home(error);
    return homeFolder.empty() ? std::string() : homeFolder + "/" + fallbackBelowHome + "/velmora";
}

std::string UserFolders::dataFolder(std::string& error) {
    return xdgFolder("XDG_DATA_HOME", ".local/share", error);
}

std::string UserFolders::configFolder(std::string& error) {
    return xdgFolder("XDG_CONFIG_HOME", ".config", error);
}

std::string UserFolders::stateFolder(std::string& error) {
    return xdgFolder("XDG_STATE_HOME", ".local/state", error);
}

std::string UserFolders::picturesFolder(std::string& error) {
    const std::string homeFolder = home(error);
    if (homeFolder.empty()) {
        return {};
    }
    std::string found, why;
    if (!firstLineOf("xdg-user-dir", "PICTURES", found, why)) {
        engine::Log::warning("velmora: the Pictures folder is the home folder: " + why);
        return homeFolder;
    }
    if (!isAbsolute(found.c_str())) {
        // An empty answer falls back to the home folder without a warning; only a relative path is
        // worth reporting.
        if (!found.empty()) {
            engine::Log::warning("velmora: the Pictures folder \"" + found +
                                 "\" is not an absolute path; using the home folder");
        }
        return homeFolder;
    }
    return found;
}

} // namespace app
