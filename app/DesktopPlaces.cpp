// The desktop host's ways out to the desktop itself: its Pictures folder and its document opener.
// A web page has neither; it defines these in app/web.
#include "app/DesktopHost.h"
#include "app/UserFolders.h"
#include "engine/core/Log.h"

#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace app {

std::string DesktopHost::defaultPicturesDirectory() {
    std::string error;
    const std::string folder = UserFolders::picturesFolder(error);
    if (folder.empty()) {
        engine::Log::error("velmora: photos cannot be copied to a Pictures folder: " + error);
    }
    return folder;
}

bool DesktopHost::openWithDesktop(const std::string& path) {
    pid_t pid = 0;
    std::string program = "xdg-open";
    std::string argument = path;
    char* argv[] = {program.data(), argument.data(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    // xdg-open hands the document to the desktop and returns; don't leave a zombie behind.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace app
