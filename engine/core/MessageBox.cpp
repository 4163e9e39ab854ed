#include "engine/core/MessageBox.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <atomic>
#include <cstring>

namespace engine {

namespace {

MessageBox::Listener& listener() {
    static MessageBox::Listener current;
    return current;
}

std::atomic<bool> showing{false};

bool isHeadlessDriver(const char* name) {
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

void printToStderr(const std::string& title, const std::string& text) {
    Log::info("message box: " + title + ": " + text);
}

} // namespace

bool MessageBox::isHeadless() {
    // The running driver when video is up, else the one that would be picked.
    return isHeadlessDriver(SDL_GetCurrentVideoDriver()) || isHeadlessDriver(SDL_getenv("SDL_VIDEODRIVER"));
}

bool MessageBox::isShowing() {
    return showing;
}

void MessageBox::setListener(Listener newListener) {
    listener() = std::move(newListener);
}

void MessageBox::show(const std::string& text, const std::string& title) {
    if (listener()) {
        listener()(title, text);
        return;
    }
    if (isHeadless()) {
        printToStderr(title, text);
        return;
    }
    showing = true;
    const int shown =
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
    showing = false;
    if (shown != 0) {
        // No display to show it on: the text must still reach someone.
        printToStderr(title, text);
    }
}

} // namespace engine
