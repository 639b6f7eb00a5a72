// The popup window of a drop-down list: a top-level window owned by the form,
// shown below (or, when the screen ends, above) the box, up to eight rows with
// a scroll bar beyond that. It never takes the activation or the focus — the
// box keeps the keyboard — but holds the mouse capture while open, so that a
// press anywhere else closes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/ScrollBarLook.h"
#include "platform/win/Win.h"

namespace plat {

class ComboList {
  public:
    static constexpr int kMaxRows = 8;
    // A held arrow or track repeats after the delay, then at the interval;
    // a press dragged past the rows scrolls them at the interval.
    static constexpr UINT kRepeatDelayMs = 350;
    static constexpr UINT kRepeatIntervalMs = 50;

    // What the list tells its box. The box may destroy the list from inside
    // any of these, so the list touches nothing of itself afterwards.
    struct Callbacks {
        std::function<void(int index)> Chosen;  // a row was clicked
        std::function<void()> Dismissed;        // a press outside, or the capture was taken away
        std::function<void()> Released;         // the button held since the box was pressed went up
    };

    struct Look {
        HFONT font;
        COLORREF back;  // RGB
        COLORREF fore;  // RGB
    };

    explicit ComboList(Callbacks callbacks);
    ~ComboList();
    ComboList(const ComboList&) = delete;
    ComboList& operator=(const ComboList&) = delete;

    // Shows the items under `anchor` (the box, in screen coordinates) with
    // `hot` highlighted and takes the capture. `buttonHeld` says the left
    // button is still down from the press that opened the list: releasing it
    // over a row chooses that row.
    void Open(HWND owner, const RECT& anchor, const std::vector<std::string>& items,
              const Look& look, int hot, bool buttonHeld);
    // Hides the window and gives the capture back.
    void Close();
    bool IsOpen() const { return open_; }
    // The list keeps a pointer to the items; after changing them call this.
    void ItemsChanged();

    HWND hWnd() const { return hwnd_; }
    int HotIndex() const { return hot_; }
    // Highlights a row and scrolls it into view.
    void SetHotIndex(int index);
    int TopIndex() const { return top_; }
    int VisibleRows() const;
    int ItemHeight() const { return itemHeight_; }

  private:
    using Part = ScrollBarLook::Part;
    struct Layout;
    static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void Place(const RECT& anchor);
    Layout Measure() const;
    void Paint(HDC dc, const RECT& damage);
    int RowAt(POINT p) const;
    Part ScrollBarPartAt(POINT p) const;
    void ScrollTo(int top);
    void Step(Part part);
    void OnRepeat();
    void StopHolding();
    void Invalidate();
    // Mouse handlers; each returns after a callback without touching `this`.
    void OnButtonDown(POINT p);
    void OnMove(POINT p);
    void OnButtonUp(POINT p);

    Callbacks callbacks_;
    HWND hwnd_;
    bool open_ = false;
    const std::vector<std::string>* items_ = nullptr;
    Look look_{};
    RECT anchor_{};
    int itemHeight_ = 13;
    int hot_ = -1;
    int top_ = 0;
    bool buttonHeld_ = false;  // from the press on the box
    bool pressedInRows_ = false;
    Part held_ = Part::None;      // the part of the scroll bar the left button holds
    bool scrollingRows_ = false;  // a press dragged past the rows scrolls them
    int thumbGrab_ = 0;  // pointer's offset into the thumb while dragging
};

}  // namespace plat
