/*
 * Turns SIGTERM and SIGINT into a number that run loops can poll and a byte on a pipe that a
 * detached thread reads. The handler does no more than that, because little else may be called
 * inside a signal handler. install() makes the pipe before it sets the handlers, so they never run
 * without it.
 */
#include "app/SignalStop.h"

#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/storage/SettingsStore.h"

#include <SDL.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace app {

namespace {

volatile std::sig_atomic_t received = 0;
int wakeFds[2] = {-1, -1};

void onSignal(int signal) {
    received = signal;
    const char byte = static_cast<char>(signal);
    // write() may change errno, and the interrupted code could be about to read its own.
    const int saved = errno;
    [[maybe_unused]] const ssize_t wrote = ::write(wakeFds[1], &byte, 1);
    errno = saved;
}

// Wakes on each signal; only acts when the main thread is held by a message box and cannot.
void watch() {
    char byte = 0;
    while (true) {
        const ssize_t got = ::read(wakeFds[0], &byte, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return;
        }
        if (engine::MessageBox::isShowing()) {
            engine::Log::warning("velmora: ended by signal " + std::to_string(int(byte)) +
                                 " while a message box was up");
            // _exit runs no destructors or atexit handlers, so the flush has to be asked for here.
            engine::SettingsStore::shared().flush();
            ::_exit(128 + int(byte));
        }
    }
}

} // namespace

void SignalStop::install() {
    static bool installed = false;
    if (installed) {
        return;
    }
    // Set before the pipe is tried, so a failed attempt is not repeated by later calls.
    installed = true;
    if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        engine::Log::warning("velmora: SIGTERM and SIGINT are left to SDL (no pipe)");
        return;
    }
    // The watcher blocks on its end; only the handler's end must never block.
    ::fcntl(wakeFds[0], F_SETFL, ::fcntl(wakeFds[0], F_GETFL) & ~O_NONBLOCK);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::thread(watch).detach();
}

int SignalStop::requested() {
    return received;
}

int SignalStop::exitStatus() {
    return received ? 128 + received : 0;
}

void SignalStop::reset() {
    received = 0;
}

} // namespace app
