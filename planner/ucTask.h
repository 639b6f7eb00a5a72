// The sheet of one day: 24 hour rows, each with its hour label, a grey
// rule, a marker that is blue while the hour has a note, and the note box.
// The sheet knows nothing of dates or storage: it is filled and cleared
// from outside and tells its container when a note box gains or loses the
// focus.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/UserControl.h"
#include "platform/win/AliveToken.h"

namespace plat {
class Label;
class Line;
class TextBox;
}  // namespace plat

class ucTask : public plat::UserControl {
  public:
    // The fixed size, in twips.
    static constexpr int kWidth = 3040;
    static constexpr int kHeight = 9775;
    static constexpr int16_t kHours = 24;
    // Rows follow each other every kRowPitch twips.
    static constexpr int kRowPitch = 405;

    static constexpr plat::COLORREF kNoteBackColor = 0x0080FFFF;  // light yellow
    static constexpr plat::COLORREF kMarkerEmpty = 0x00FFFFFF;    // white
    static constexpr plat::COLORREF kMarkerNote = 0x00FF0000;     // blue
    static constexpr plat::COLORREF kRuleColor = 0x00808080;      // grey

    ucTask(plat::Container* parent, std::string name);

    // Every note empty, every marker white.
    void ResetTaskDescription();
    // Shows `text` as the note of `hour` and turns its marker blue, whatever
    // the text. An hour outside 0..23 is ignored.
    void SetTaskDescription(const int16_t& hour, const std::string& text);

    // Whether a note counts as written, which turns its marker blue when its
    // box is left: anything but blanks; tabs and line breaks count.
    static bool HasContent(const std::string& text);

    // The hour whose note box has the focus, or -1.
    int16_t FocusedHour() const;

    // Events, raised synchronously.
    // The note box of `index` has received, or is about to receive, the focus.
    std::function<void(const int16_t& index)> TaskFocusChange;
    // The note box of `index` has lost the focus; `text` is its whole content.
    std::function<void(const int16_t& index, const std::string& text)> TaskLostFocus;

    // The rows, under the design's names, indexed by hour.
    std::vector<plat::Label*> lblHours;
    std::vector<plat::Line*> lineHours;
    std::vector<plat::TextBox*> txtBetween;
    std::vector<plat::TextBox*> txtTask;

  protected:
    void GeometryChanged(const plat::RECT& oldPixelRect) override;

  private:
    void BuildRows();
    void FitNoteBoxes();

    // Handlers of the note box of `hour`.
    void NoteGotFocus(int16_t hour);
    void NoteKeyDown(int16_t hour, int& keyCode);
    void NoteLostFocus(int16_t hour);

    // Tells code after an event whether the handler destroyed the sheet.
    // Last, so that it goes first.
    plat::AliveToken m_alive;
};
