// Where the two database files live: beside the executable, in the
// application folder. Both paths are built afresh on every call, so a test or
// a moved folder is always followed.
#pragma once

#include <string>

namespace modDbPath {

// The calendar file with the special dates; the program only reads it.
std::string GetCalendarDbPath();

// The task and settings file; an ordinary database despite its extension.
std::string GetTaskDbPath();

}  // namespace modDbPath
