// Opening a web address: the opener gets the address as its one argument,
// untouched by any shell; an opener that cannot start is silent; no child of
// ours is left behind, not even while the browser keeps running.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/shell/OpenUrl.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits for a file the opener writes whole and then renames into place.
bool WaitForFile(const fs::path& path) {
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(5ms))
        if (fs::exists(path)) return true;
    return false;
}

// This process's children, zombies included, as /proc lists them.
std::vector<pid_t> Children() {
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // The parent is the second field after the command, which is in
        // parentheses and may itself hold spaces or parentheses.
        const std::string stat = ReadFile(entry.path() / "stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            parent == getpid())
            children.push_back(std::stoi(name));
    }
    return children;
}

bool NoChildrenWithin10Seconds() {
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(5ms))
        if (Children().empty()) return true;
    return false;
}

// A fresh folder in front of PATH holding stand-in openers: "xdg-open" and
// "zelto-other-opener" record the name they were started by and their
// arguments, NUL-separated, in "argv", their working folder in "folder", and
// note in "inherited" whether a descriptor this test left open reached them;
// "zelto-staying-opener" writes its process id and stays, like a browser the
// opener runs.
class OpenUrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zelto-openurl-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        straySource = open("/dev/null", O_RDONLY);  // without O_CLOEXEC on purpose
        stray = fcntl(straySource, F_DUPFD, 100);
        WriteOpener("xdg-open", R"(
if [ -e /proc/$$/fd/STRAY ]; then : > FOLDER/inherited; fi
pwd > FOLDER/folder
printf '%s\0' "${0##*/}" "$@" > FOLDER/argv.part && mv FOLDER/argv.part FOLDER/argv
)");
        fs::copy_file(folder / "xdg-open", folder / "zelto-other-opener");
        fs::permissions(folder / "zelto-other-opener", fs::perms::owner_all);
        WriteOpener("zelto-staying-opener", R"(
echo $$ > FOLDER/pid.part && mv FOLDER/pid.part FOLDER/pid
exec sleep 60
)");
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        setenv("PATH", (folder.string() + ":" + savedPath).c_str(), 1);
        unsetenv("ZELTOTASK_OPEN_URL_COMMAND");
    }

    void TearDown() override {
        plat::SetOpenUrlCommand(std::nullopt);
        unsetenv("ZELTOTASK_OPEN_URL_COMMAND");
        setenv("PATH", savedPath.c_str(), 1);
        close(stray);
        close(straySource);
        fs::remove_all(folder);
    }

    // Writes a script with FOLDER and STRAY in its body replaced by the
    // fixture's folder and the descriptor left open.
    void WriteOpener(const std::string& name, std::string body) {
        const std::pair<std::string, std::string> replacements[] = {
            {"FOLDER", folder.string()}, {"STRAY", std::to_string(stray)}};
        for (const auto& [from, to] : replacements)
            for (size_t at = 0; (at = body.find(from, at)) != std::string::npos; at += to.size())
                body.replace(at, from.size(), to);
        std::ofstream(folder / name) << "#!/bin/sh" << body;
        fs::permissions(folder / name, fs::perms::owner_all);
    }

    // What the last opener recorded: its name, then each argument.
    std::vector<std::string> RecordedArgv() {
        std::vector<std::string> fields;
        if (!WaitForFile(folder / "argv")) return fields;
        std::string text = ReadFile(folder / "argv");
        for (size_t from = 0, end; (end = text.find('\0', from)) != std::string::npos;
             from = end + 1)
            fields.push_back(text.substr(from, end - from));
        fs::remove(folder / "argv");
        return fields;
    }

    fs::path folder;
    std::string savedPath;
    int straySource = -1, stray = -1;
};

TEST_F(OpenUrlTest, AddressReachesTheOpenerAsItsOneArgumentUnchanged) {
    const std::string canary = (folder / "shell-ran").string();
    const std::string addresses[] = {
        "http://www.example.com/index.php/support/download",
        "http://www.example.com/a page?q=\"quoted\" & 'single'",
        "http://x/; touch " + canary,
        "http://x/$(touch " + canary + ")",
        "http://x/`touch " + canary + "` | tee " + canary + " > " + canary,
        "--help",
        "-e http://x/",
        "line\nbreak\tand tab ${HOME} * ~",
        "",
    };
    for (const std::string& address : addresses) {
        ASSERT_TRUE(plat::OpenUrl(address)) << address;
        EXPECT_EQ(RecordedArgv(), (std::vector<std::string>{"xdg-open", address}));
    }
    EXPECT_FALSE(fs::exists(canary)) << "a shell read the address";
    EXPECT_FALSE(fs::exists(folder / "inherited")) << "the opener inherited a descriptor of ours";
    EXPECT_EQ(ReadFile(folder / "folder"), "/\n") << "the opener's working folder";
    EXPECT_TRUE(NoChildrenWithin10Seconds());
}

TEST_F(OpenUrlTest, ProgramIsTheTestsThenTheEnvironmentsThenXdgOpen) {
    struct {
        const char* pinned;       // nullptr: none
        const char* environment;  // nullptr: unset
        const char* started;
    } cases[] = {
        {nullptr, nullptr, "xdg-open"},
        {nullptr, "", "xdg-open"},
        {nullptr, "zelto-other-opener", "zelto-other-opener"},
        {"xdg-open", "zelto-other-opener", "xdg-open"},
        {"zelto-other-opener", nullptr, "zelto-other-opener"},
    };
    for (const auto& c : cases) {
        plat::SetOpenUrlCommand(c.pinned ? std::optional<std::string>(c.pinned) : std::nullopt);
        if (c.environment)
            setenv("ZELTOTASK_OPEN_URL_COMMAND", c.environment, 1);
        else
            unsetenv("ZELTOTASK_OPEN_URL_COMMAND");
        ASSERT_TRUE(plat::OpenUrl("http://x/"));
        EXPECT_EQ(RecordedArgv(), (std::vector<std::string>{c.started, "http://x/"})) << c.started;
    }
}

TEST_F(OpenUrlTest, OpenerThatCannotStartFailsSilently) {
    std::ofstream(folder / "not-executable")
        << "#!/bin/sh\n: > " << (folder / "ran").string() << "\n";
    std::ofstream(folder / "no-interpreter-line") << ": > " << (folder / "ran").string() << "\n";
    fs::permissions(folder / "no-interpreter-line", fs::perms::owner_all);
    fs::create_directory(folder / "a-folder");
    const std::string openers[] = {
        "zelto-no-such-opener",
        "/nonexistent/xdg-open",
        (folder / "not-executable").string(),
        // A script without "#!" would be run by a shell if the spawn fell back
        // to one.
        (folder / "no-interpreter-line").string(),
        (folder / "a-folder").string(),
        "",
    };
    for (const std::string& opener : openers) {
        plat::SetOpenUrlCommand(opener);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(plat::OpenUrl("http://x/")) << opener;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << opener;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << opener;
    }
    EXPECT_FALSE(fs::exists(folder / "ran"));
    EXPECT_TRUE(Children().empty());
}

TEST_F(OpenUrlTest, OpenerThatStaysIsReapedWhenItEnds) {
    plat::SetOpenUrlCommand("zelto-staying-opener");
    ASSERT_TRUE(plat::OpenUrl("http://x/"));
    ASSERT_TRUE(WaitForFile(folder / "pid"));
    const pid_t opener = std::stoi(ReadFile(folder / "pid"));
    // OpenUrl has returned while the opener still runs: it did not wait.
    EXPECT_EQ(Children(), std::vector<pid_t>{opener});

    kill(opener, SIGTERM);
    EXPECT_TRUE(NoChildrenWithin10Seconds()) << "the opener stayed a zombie";
}

}  // namespace
