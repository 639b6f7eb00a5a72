// Selects a pen, brush, font or bitmap into a DC for the length of a scope
// and puts back the object it replaced on the way out:
//
//     ScopedSelect font(dc, hFont);
//     DrawText(dc, ...);
//
// An object that must stay selected for as long as something else lives (a
// memory DC's bitmap, held until the DC is deleted) is kept in a
// std::optional<ScopedSelect<HBITMAP>> member: emplace() selects it, reset()
// gives the DC its old bitmap back before the bitmap or the DC is deleted.
//
// The scope must end before the DC is deleted or released; a memory DC made
// only to measure text gets an inner block for its selection.
#pragma once

#include "platform/gdi/Gdi.h"

namespace plat {

template <class Object>
class ScopedSelect {
  public:
    ScopedSelect(HDC dc, Object object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~ScopedSelect() {
        // A refused selection (a bitmap already in another DC, a dead handle)
        // changed nothing, so there is nothing to put back.
        if (previous_) SelectObject(dc_, previous_);
    }

    // Neither copied nor moved: each selection is undone exactly once, by
    // the object that made it, in reverse order of the selections.
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

  private:
    HDC dc_;
    Object previous_;
};

}  // namespace plat
