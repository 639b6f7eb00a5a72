// The geometry and the classic painting of a vertical scroll bar, shared by
// the scroll bar control and the drop-down list's own bar: square arrows at
// both ends (shorter when the bar is too short for two), the track between
// them, and a thumb placed in the track for the value. Without a page the
// thumb is a square as wide as the bar; with one it is as long as the page's
// share of the track, never shorter than kMinThumb. A track shorter than the
// thumb shows none.
#pragma once

#include "platform/gdi/Gdi.h"

namespace plat {

class ScrollBarLook {
  public:
    enum class Part { None, UpArrow, PageUp, Thumb, PageDown, DownArrow };
    static constexpr int kMinThumb = 8;

    // `bar` in the DC's coordinates. Min may lie above Max; the value at Max
    // puts the thumb at the bottom either way.
    ScrollBarLook(const RECT& bar, int min, int max, int value, int page = 0);

    // Draws the thumb at `top` instead (a thumb held by the pointer), kept
    // inside the track.
    void MoveThumbTo(int top);

    const RECT& UpArrow() const { return up_; }
    const RECT& DownArrow() const { return down_; }
    const RECT& Track() const { return track_; }
    const RECT& Thumb() const { return thumb_; }  // empty when there is none
    bool HasThumb() const { return !IsRectEmpty(&thumb_); }

    // Which part is under a point. Without a thumb the track's halves page.
    Part PartAt(POINT p) const;
    // The value whose thumb would sit nearest to `top`; the value as it is
    // when the thumb cannot move.
    int ValueAtThumbTop(int top) const;

    // Arrows, track and thumb. `pushed` is drawn held down: an arrow pressed
    // flat, or the page between the thumb and that arrow darkened. A
    // disabled bar greys its arrows and shows no thumb. Only the part of the
    // track inside `damage` is drawn.
    void Paint(HDC dc, const RECT& damage, bool enabled, Part pushed) const;

  private:
    void PaintTrack(HDC dc, const RECT& damage) const;

    int min_, max_, value_;
    RECT up_{}, down_{}, track_{}, thumb_{};
};

}  // namespace plat
