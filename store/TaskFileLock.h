// Keeps a second copy of the program off a task file that one copy is
// already using: two copies showing the same days would each write over
// the other's notes. The lock is an advisory lock on a small file beside
// the task file, which the system releases when its holder ends in any way,
// so a crash never keeps the next start out.
#pragma once

#include <string>

class TaskFileLock {
public:
    enum class Outcome {
        Held,           // this copy has the task file to itself
        HeldByAnother,  // another running copy has it
        Unavailable,    // no lock could be made (a folder nobody may write, say)
    };

    // Tries at once, without waiting, to lock the file beside `taskFile`.
    explicit TaskFileLock(const std::string& taskFile);
    ~TaskFileLock();
    TaskFileLock(const TaskFileLock&) = delete;
    TaskFileLock& operator=(const TaskFileLock&) = delete;

    Outcome Result() const { return outcome_; }

    // The lock file of a task file: its name with ".lock" added.
    static std::string LockFileOf(const std::string& taskFile);

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
};
