// The user's folders on the desktop, found by the XDG rules: the home folder from HOME (which
// must be an absolute path: unset or empty there is no home, and nothing is put in the working
// folder or under "/" instead), the game's data folder under XDG_DATA_HOME or
// ~/.local/share, and the Pictures folder as `xdg-user-dir PICTURES` finds it. A relative value
// in any of these is not a path and is ignored.
#pragma once

#include <string>

namespace app {

class UserFolders {
public:
    UserFolders() = delete;

    // HOME, or empty with `error` saying why there is none.
    static std::string home(std::string& error);
    // $<variable>/velmora when the variable holds an absolute path, else
    // ~/<fallbackBelowHome>/velmora; empty with `error` without a home.
    static std::string xdgFolder(const char* variable, const char* fallbackBelowHome, std::string& error);
    // The XDG base directories: data (~/.local/share), config (~/.config), state (~/.local/state).
    static std::string dataFolder(std::string& error);
    static std::string configFolder(std::string& error);
    static std::string stateFolder(std::string& error);
    // What `xdg-user-dir PICTURES` prints (user-dirs.dirs, then XDG_PICTURES_DIR, then the home
    // folder), when it is an absolute path; else the home folder. Empty with `error` without a
    // home.
    static std::string picturesFolder(std::string& error);
};

} // namespace app
