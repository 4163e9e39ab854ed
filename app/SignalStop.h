// SIGTERM and SIGINT end the game cleanly instead of killing it. The signal only raises a flag;
// the run loops (the desktop window, scripted runs, the autoplay and the monkey) look at it every
// frame and end the way a closed window ends, so the settings store is flushed and a run's records
// are written. While a system message box is up the main thread waits inside it and sees no flag:
// a watcher thread then flushes the store itself and ends the process.
#pragma once

namespace app {

class SignalStop {
public:
    SignalStop() = delete;

    // Takes over SIGTERM and SIGINT for the process (before SDL starts, which then keeps its own
    // handlers away). Once is enough; later calls do nothing.
    static void install();
    // The signal that asked the game to end, or 0.
    static int requested();
    // The exit status for an end asked by a signal: 128 + its number, as shells report it.
    static int exitStatus();
    // Forgets a request (tests).
    static void reset();
};

} // namespace app
