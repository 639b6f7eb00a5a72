// One running copy per task file: the lock beside it is taken by the first
// copy, refused to a second, and freed by the system when its holder ends,
// however it ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "store/TaskFileLock.h"
#include "tests/store/StoreFixture.h"

namespace fs = std::filesystem;

namespace {

using Outcome = TaskFileLock::Outcome;

class TaskFileLockTest : public StoreTest {
protected:
    std::string Task() const { return folder.TaskDb(); }
};

TEST_F(TaskFileLockTest, SecondCopyIsRefusedUntilTheFirstLetsGo) {
    std::optional<TaskFileLock> first(std::in_place, Task());
    EXPECT_EQ(first->Result(), Outcome::Held);
    EXPECT_TRUE(fs::is_regular_file(TaskFileLock::LockFileOf(Task())));
    EXPECT_EQ(TaskFileLock(Task()).Result(), Outcome::HeldByAnother);
    // Another task file is another matter.
    EXPECT_EQ(TaskFileLock(Task() + ".other").Result(), Outcome::Held);
    first.reset();
    EXPECT_EQ(TaskFileLock(Task()).Result(), Outcome::Held);
}

TEST_F(TaskFileLockTest, ACopyKilledWhileHoldingItKeepsNoOneOut) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        TaskFileLock lock(Task());
        char held = lock.Result() == Outcome::Held ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        pause();  // until killed
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(TaskFileLock(Task()).Result(), Outcome::HeldByAnother);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(TaskFileLock(Task()).Result(), Outcome::Held);
}

// Where no lock can be made the program still runs; a lock file made
// earlier still locks in a folder that may no longer be written; something
// else in the lock's place never stalls the start.
TEST_F(TaskFileLockTest, FoldersThatCannotTakeALockAndStrangeLockFiles) {
    const fs::perms readOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;
    std::string seen = AsUnprivilegedUser(folder.Path(), [&] {
        fs::permissions(folder.Path(), readOnlyFolder);
        std::string result = TaskFileLock(Task()).Result() == Outcome::Unavailable ? "none" : "?";
        fs::permissions(folder.Path(), readOnlyFolder | fs::perms::owner_write);
        { TaskFileLock made(Task()); }
        fs::permissions(folder.Path(), readOnlyFolder);
        TaskFileLock first(Task());
        result += first.Result() == Outcome::Held ? ", held" : ", ?";
        result += TaskFileLock(Task()).Result() == Outcome::HeldByAnother ? ", refused" : ", ?";
        return result;
    });
    EXPECT_EQ(seen, "none, held, refused");

    for (const char* what : {"fifo", "folder"}) {
        SCOPED_TRACE(what);
        const std::string lockFile = TaskFileLock::LockFileOf(Task());
        fs::remove_all(lockFile);
        if (std::string(what) == "fifo")
            ASSERT_EQ(mkfifo(lockFile.c_str(), 0644), 0);
        else
            fs::create_directory(lockFile);
        EXPECT_EQ(TaskFileLock(Task()).Result(), Outcome::Unavailable);
    }
}

}  // namespace
