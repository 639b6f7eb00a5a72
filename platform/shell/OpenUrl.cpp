#include "platform/shell/OpenUrl.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
#include <system_error>
#include <thread>
#include <utility>

extern char** environ;

namespace plat {

namespace {
std::optional<std::string> g_pinnedCommand;

std::string OpenerProgram() {
    if (g_pinnedCommand) return *g_pinnedCommand;
    const char* fromEnvironment = std::getenv("ZELTOTASK_OPEN_URL_COMMAND");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    return "xdg-open";
}

// Starts the program with the address as its only argument and returns the
// child's process id, or -1 when it could not be started (not found, not
// executable, out of resources).
pid_t StartOpener(const std::string& program, const std::string& url) {
    posix_spawn_file_actions_t files;
    if (posix_spawn_file_actions_init(&files) != 0) return -1;
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&files);
        return -1;
    }

    // Standard input and output go to /dev/null: the browser reads nothing of
    // ours and what it or the opener prints is not shown. No other descriptor
    // of ours (the database files, the display connection) is handed on to a
    // browser that may outlive us, nor our working folder: it starts in the
    // root folder.
    int setup = posix_spawn_file_actions_addchdir_np(&files, "/");
    setup |= posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    setup |= posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    setup |= posix_spawn_file_actions_adddup2(&files, 1, 2);
    setup |= posix_spawn_file_actions_addclosefrom_np(&files, 3);

    // Signals start as in a program started afresh: none blocked, none
    // ignored, whatever this thread had.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    setup |= posix_spawnattr_setsigmask(&attributes, &none);
    setup |= posix_spawnattr_setsigdefault(&attributes, &all);
    setup |= posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The address is one element of the argument vector, passed to the
    // program as it is: no shell sees it, so spaces, quotes, ';' or "$(...)"
    // mean nothing. posix_spawnp reports a program it cannot run as an error
    // instead of handing it to a shell.
    std::string name = program, address = url;  // the vector wants writable text
    char* argv[] = {name.data(), address.data(), nullptr};
    pid_t child = -1;
    bool started = setup == 0 &&
                   posix_spawnp(&child, program.c_str(), &files, &attributes, argv, environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return started ? child : -1;
}

void Reap(pid_t child) {
    while (waitpid(child, nullptr, 0) == -1 && errno == EINTR) {
    }
}
}  // namespace

bool OpenUrl(const std::string& url) {
    // The opener is started by a thread of its own that then waits for it.
    // The child is reaped whenever it ends (an opener may run as long as the
    // browser it started), this thread goes straight back to its messages,
    // and no SIGCHLD handler or sweep is needed. Starting the child on that
    // thread means no child is ever without its waiter: when no thread can be
    // made, nothing is started.
    std::promise<bool> started;
    std::future<bool> result = started.get_future();
    try {
        std::thread([program = OpenerProgram(), url, started = std::move(started)]() mutable {
            pid_t child = StartOpener(program, url);
            started.set_value(child > 0);
            if (child > 0) Reap(child);
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return result.get();
}

void SetOpenUrlCommand(std::optional<std::string> program) {
    g_pinnedCommand = std::move(program);
}

}  // namespace plat
