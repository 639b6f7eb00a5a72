#include "store/TaskFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::string TaskFileLock::LockFileOf(const std::string& taskFile) { return taskFile + ".lock"; }

TaskFileLock::TaskFileLock(const std::string& taskFile) {
    const std::string path = LockFileOf(taskFile);
    // Non-blocking, so that a FIFO or device put in its place cannot stall
    // the start; only a regular file is taken as the lock.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    // A folder the user may not write still holds a lock file made earlier,
    // and a read-only descriptor locks as well.
    if (fd_ < 0) fd_ = open(path.c_str(), O_RDONLY | flags);
    struct stat st;
    if (fd_ >= 0 && (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
        close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) return;
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        outcome_ = Outcome::Held;
        return;
    }
    outcome_ = errno == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::Unavailable;
    close(fd_);
    fd_ = -1;
}

TaskFileLock::~TaskFileLock() {
    // Closing the descriptor releases the lock; the file stays for the next
    // start, since removing it would race with a copy just opening it.
    if (fd_ >= 0) close(fd_);
}
