// What the game asks of the web page around it (web/index.html): the browser's storage, new
// tabs, downloads and the page's own messages. Each call goes to a function of the page's
// `VelmoraPage` object, so the page decides how things look.
#pragma once

#include <string>

namespace app::web {

// Mounts the browser's storage at `folder`, reads what an earlier visit kept there, then calls
// the game's exported velmora_start (also when the storage cannot be read: the game then starts
// on its defaults).
void loadData(const char* folder);
// Writes the storage folder back to the browser's storage; a write asked for while one runs
// follows it.
void saveData();

// Opens a document of the page's own folder (a path relative to the page) in a new tab.
bool openInNewTab(const std::string& path);
// Shows the photo and offers it as a download of a JPEG called `name`; "" with `error` when the
// page cannot.
std::string offerPhoto(const std::string& jpeg, const std::string& name, std::string& error);

// Shows one of the game's messages over it for a moment.
void showMessage(const std::string& title, const std::string& body);
// Says on the page, in place of the game, why it cannot go on.
void showProblem(const std::string& text);
// The game's first scene is running: the page takes its loading screen away.
void gameStarted();

} // namespace app::web
