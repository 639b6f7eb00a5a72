// Opening a web address in the user's default browser: the address is handed,
// as the one argument, to the desktop's opener (xdg-open), started without a
// shell so no character of the address is ever interpreted.
#pragma once

#include <optional>
#include <string>

namespace plat {

// Starts the opener with the address and returns at once, without waiting for
// the browser. Returns whether the opener could be started; a failure shows
// nothing (the opener's own output goes to /dev/null too), and callers that
// only want the page opened ignore the result. The child never stays a
// zombie: a thread of its own waits for it, however long the browser runs.
bool OpenUrl(const std::string& url);

// The program OpenUrl starts, looked up on PATH like a shell would: the one
// tests set here, else ZELTOTASK_OPEN_URL_COMMAND when it is set and not
// empty, else "xdg-open". It is a program name or path, never a command line.
// std::nullopt goes back to the environment and the default.
void SetOpenUrlCommand(std::optional<std::string> program);

}  // namespace plat
