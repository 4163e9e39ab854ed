// The native message box: a title and a text shown to the player until dismissed. Where it goes
// is process-wide: the system dialog by default, or a listener that records it (tests, scripted
// runs). Headless runs never block on it: with the offscreen or dummy video driver the message is
// printed to stderr instead.
#pragma once

#include <functional>
#include <string>

namespace engine {

class MessageBox {
public:
    using Listener = std::function<void(const std::string& title, const std::string& text)>;

    // Shows the message and returns once it was dismissed (at once when headless or recorded).
    static void show(const std::string& text, const std::string& title);

    // Sends every message to `listener` instead of the screen; an empty listener goes back to the
    // system dialog.
    static void setListener(Listener listener);

    // True when the video driver draws nowhere a player could see.
    static bool isHeadless();
    // True while the system dialog is up and the main thread waits in it (any thread may ask).
    static bool isShowing();

    MessageBox() = delete;
};

} // namespace engine
