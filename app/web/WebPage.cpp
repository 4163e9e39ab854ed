/*
 * Joins the game's C++ calls to JavaScript in the page through EM_JS functions, each behind a thin
 * wrapper. Text crosses as a pointer to zero-terminated UTF-8 and is decoded on the JavaScript
 * side. The handlers on Module.velmoraPage are optional: each is looked for before it is called,
 * so a page without one still runs. Loading and saving are asynchronous, and loading hands control
 * back to the game through _velmora_start. The end of the file supplies the web versions of two
 * DesktopHost functions.
 */
#include "app/web/WebPage.h"

#include "app/DesktopHost.h"

#include <emscripten.h>

namespace app::web {

namespace {

// clang-format off
EM_JS(void, pageLoadData, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, (error) => {
        if (error) {
            console.warn("velmora: the settings kept in this browser cannot be read (" + error +
                         "); starting on the defaults");
        }
        _velmora_start();
    });
});

// Keeps to one syncfs at a time with two flags. If a second and a third save arrive while the
// first is being written, both only set `again`, and a single further write follows: three calls,
// two writes.
EM_JS(void, pageSaveData, (), {
    const page = Module.velmoraStorage || (Module.velmoraStorage = {busy: false, again: false});
    if (page.busy) {
        // One flag is enough for many requests, because the follow-up write takes the folder as it
        // is by then.
        page.again = true;
        return;
    }
    page.busy = true;
    const write = () => FS.syncfs(false, (error) => {
        if (error) {
            console.warn("velmora: the settings could not be kept in this browser: " + error);
        }
        if (page.again) {
            // Cleared before the write starts, so a request that arrives during it sets the flag
            // anew and gets its own follow-up; `busy` stays true throughout.
            page.again = false;
            write();
        } else {
            // Reached only when no request is waiting, so the page's `saved` is called once for a
            // whole chain of writes.
            page.busy = false;
            if (Module.velmoraPage && Module.velmoraPage.saved) Module.velmoraPage.saved();
        }
    });
    write();
});

EM_JS(int, pageOpenInNewTab, (const char* path), {
    const opened = window.open(UTF8ToString(path), "_blank", "noopener");
    // With "noopener" the browser answers null even when the tab opened.
    return opened === undefined ? 0 : 1;
});

// The slice copies the JPEG out of the program's memory, because the Blob outlives this call and
// the caller's buffer need not. Answers 0, with nothing copied, when the page has no offerPhoto.
EM_JS(int, pageOfferPhoto, (const unsigned char* bytes, int size, const char* name), {
    if (!Module.velmoraPage || !Module.velmoraPage.offerPhoto) return 0;
    const copy = HEAPU8.slice(bytes, bytes + size);
    Module.velmoraPage.offerPhoto(new Blob([copy], {type: "image/jpeg"}), UTF8ToString(name));
    return 1;
});

// Logs to the console first, so the reason is left somewhere even if the page has no handler.
EM_JS(void, pageShowProblem, (const char* text), {
    const message = UTF8ToString(text);
    console.error("velmora: " + message);
    if (Module.velmoraPage && Module.velmoraPage.problem) Module.velmoraPage.problem(message);
});

// Blank parts are dropped before joining: "Saved" and "Done" give "Saved: Done", while an empty
// title and "Done" give just "Done".
EM_JS(void, pageShowMessage, (const char* title, const char* body), {
    const text = [UTF8ToString(title), UTF8ToString(body)].filter((t) => t.trim()).join(": ").trim();
    console.log("velmora: " + text);
    if (Module.velmoraPage && Module.velmoraPage.message) Module.velmoraPage.message(text);
});

EM_JS(void, pageGameStarted, (), {
    if (Module.velmoraPage && Module.velmoraPage.started) Module.velmoraPage.started();
});
// clang-format on

} // namespace

// Returns before the storage has been read; the game starts later, from the syncfs callback.
void loadData(const char* folder) {
    pageLoadData(folder);
}

void saveData() {
    pageSaveData();
}

bool openInNewTab(const std::string& path) {
    return pageOpenInNewTab(path.c_str()) != 0;
}

std::string offerPhoto(const std::string& jpeg, const std::string& name, std::string& error) {
    // The picture is binary and may hold zero bytes, so it goes as pointer and length, while the
    // name goes as a C string.
    if (!pageOfferPhoto(reinterpret_cast<const unsigned char*>(jpeg.data()), int(jpeg.size()),
                        name.c_str())) {
        error = "the page cannot offer a download";
        return {};
    }
    // A non-empty result means success: the name "a.jpg" gives "a download, a.jpg".
    return "a download, " + name;
}

void showProblem(const std::string& text) {
    pageShowProblem(text.c_str());
}

void showMessage(const std::string& title, const std::string& body) {
    pageShowMessage(title.c_str(), body.c_str());
}

void gameStarted() {
    pageGameStarted();
}

} // namespace app::web

namespace app {

// In a page the host's opener is a new tab, and there is no Pictures folder: the photo is a
// download (web::offerPhoto).
bool DesktopHost::openWithDesktop(const std::string& path) {
    return web::openInNewTab(path);
}

std::string DesktopHost::defaultPicturesDirectory() {
    return {};
}

} // namespace app
