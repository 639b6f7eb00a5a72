// Saves a DC's drawing state (pen, brush, font, bitmap, text and background
// colour, background mode, current position) and restores it when the scope
// ends, for painters that change several of them at once:
//
//     ScopedDCState saved(dc);
//     SelectObject(dc, font);
//     SetTextColor(dc, colour);
//     SetBkMode(dc, TRANSPARENT);
//
// Scopes nest: leaving one restores the state saved on entering it and drops
// any saves made inside. Like ScopedSelect, the scope must end before the DC
// is deleted or released.
#pragma once

#include "platform/gdi/Gdi.h"

namespace plat {

class ScopedDCState {
  public:
    explicit ScopedDCState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~ScopedDCState() {
        if (saved_) RestoreDC(dc_, saved_);
    }

    ScopedDCState(const ScopedDCState&) = delete;
    ScopedDCState& operator=(const ScopedDCState&) = delete;

  private:
    HDC dc_;
    int saved_;  // 0: SaveDC failed, nothing to restore
};

}  // namespace plat
