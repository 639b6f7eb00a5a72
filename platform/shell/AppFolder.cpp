#include "platform/shell/AppFolder.h"

#include <filesystem>
#include <system_error>

namespace plat {

namespace {
std::optional<std::string> g_appFolder;

std::string ExecutableFolder() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path(error).string();
    return exe.parent_path().string();
}
}  // namespace

std::string AppFolder() {
    std::string folder = g_appFolder ? *g_appFolder : ExecutableFolder();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

void SetAppFolder(std::optional<std::string> folder) { g_appFolder = std::move(folder); }

}  // namespace plat
