#include "app/InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace app {

InstanceLock::InstanceLock(const std::string& path) {
    // No link followed: the lock file is made in the data folder and nowhere else.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        problem_ = path + ": cannot open the lock file (" + std::strerror(errno) + ")";
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        heldByAnother_ = errno == EWOULDBLOCK;
        problem_ = heldByAnother_ ? "another copy of the game is running on " + path
                                  : path + ": cannot lock (" + std::strerror(errno) + ")";
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) {
        ::close(fd_); // closing lets go of the lock
    }
}

} // namespace app
