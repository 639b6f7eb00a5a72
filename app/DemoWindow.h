// A window that shows what the platform draws today: the default frame, text
// in the program's fonts, lines, edges and a GIF picture. It stands in for
// the main window until that exists.
#pragma once

#include "platform/win/Win.h"

namespace zelto {

// Registers the class (once) and creates the demo window, shown.
plat::HWND CreateDemoWindow();

}  // namespace zelto
