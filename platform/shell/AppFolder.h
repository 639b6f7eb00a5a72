// The application folder (App.Path): where the executable, its database files,
// skins and pictures live. Tests point it at a temporary folder.
#pragma once

#include <optional>
#include <string>

namespace plat {

// The folder without a trailing '/'.
std::string AppFolder();

void SetAppFolder(std::optional<std::string> folder);

}  // namespace plat
