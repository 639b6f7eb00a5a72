#include "store/modDbPath.h"

#include "platform/shell/AppFolder.h"

namespace modDbPath {

std::string GetCalendarDbPath() { return plat::AppFolder() + "/ZeltoCalendar.db"; }

std::string GetTaskDbPath() { return plat::AppFolder() + "/ZeltoTask.dll"; }

}  // namespace modDbPath
