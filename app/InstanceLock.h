// One copy of the game at a time on a data folder: two copies would share one settings store and
// wait on each other's writes. The lock is an advisory lock on a file in the data folder, held
// while the object lives and let go by the system when the process ends, however it ends, so a
// crash never leaves a stale lock behind.
#pragma once

#include <string>

namespace app {

class InstanceLock {
public:
    // Tries to take the lock on `path` (created private to the user when missing) without waiting.
    explicit InstanceLock(const std::string& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why it is not held: another copy holds it, or the file cannot be opened.
    const std::string& problem() const { return problem_; }
    bool heldByAnother() const { return heldByAnother_; }

private:
    int fd_ = -1;
    bool heldByAnother_ = false;
    std::string problem_;
};

} // namespace app
