// One copy of the game at a time: the second finds the lock held, and the lock goes with the first.
#include "app/InstanceLock.h"

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(InstanceLockTest, ASecondCopyFindsTheLockHeldUntilTheFirstEnds) {
    const test::TempDir temp("lock");
    const fs::path folder = temp.path();
    const std::string path = (folder / "velmora.lock").string();
    {
        app::InstanceLock first(path);
        ASSERT_TRUE(first.held()) << first.problem();
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        // Another process, as a second copy of the game would be.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            app::InstanceLock second(path);
            _exit(!second.held() && second.heldByAnother() &&
                          second.problem() == "another copy of the game is running on " + path
                      ? 0
                      : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    app::InstanceLock again(path);
    EXPECT_TRUE(again.held()) << again.problem();

    // A link in the lock's place is not followed.
    fs::remove(path);
    fs::create_symlink(folder / "elsewhere", path);
    app::InstanceLock linked(path);
    EXPECT_FALSE(linked.held());
    EXPECT_FALSE(linked.heldByAnother());
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
}
