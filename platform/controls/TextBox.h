// A single-line text box: typing, a caret, selection by mouse and by
// Shift+keys, the editing keys, cut/copy/paste through the clipboard, and
// horizontal scrolling that keeps the caret in view. Positions (SelStart,
// SelLength, MaxLength) count characters, not bytes of UTF-8.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/WindowedControl.h"
#include "platform/win/AliveToken.h"

namespace plat {

class TextBox : public WindowedControl {
public:
    // BorderStyle values: no border, or the sunken 3D border.
    static constexpr int kBorderNone = 0;
    static constexpr int kBorderFixedSingle = 1;

    TextBox(Container* parent, std::string name);

    // Setting Text puts the caret at the start; Change follows when the text
    // differs.
    std::string Text() const;
    void SetText(const std::string& text);

    // Setting SelStart empties the selection; SelLength extends it from
    // SelStart. Both are clamped to the text.
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    // Replacing the selected text from code ignores Locked and MaxLength.
    std::string SelText() const;
    void SetSelText(const std::string& text);

    // The most characters the user may type or paste; 0 for no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length) { maxLength_ = length < 0 ? 0 : length; }
    // A locked box can be scrolled, selected and copied from, not edited.
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);

    bool TabStop() const override { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }

    // Events. KeyDown comes before the box acts on a key and cancels it when
    // keyCode is set to 0; KeyPress comes before a typed character goes in,
    // and may replace it or cancel it (0). Change follows every change of the
    // text, by the user or by code.
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int keyCode, int shift)> KeyUp;
    std::function<void()> Change;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void EnabledChanged() override;
    void AppearanceChanged() override;

private:
    enum class Extend { No, Yes };

    bool OnKeyDown(int keyCode);
    void OnChar(char32_t ch);
    void OnButtonDown(POINT p, bool doubleClick);
    void OnDrag(POINT p);
    void Paint();
    void PaintContents(HDC dc, const RECT& client, const std::vector<int>& edges);

    bool ActOnKey(int keyCode, int shift);
    void MoveCaret(int to, Extend extend);
    bool ReplaceSelection(std::u32string insert, bool byUser);
    void Copy();
    void Cut();
    void Paste();

    int PreviousWordStart(int at) const;
    int NextWordStart(int at) const;
    int CharAt(int clientX);
    const std::vector<int>& Edges();
    int VisibleWidth() const;
    void ScrollCaretIntoView();
    void Repaint();
    void RaiseChange();

    std::u32string text_;
    int anchor_ = 0;  // the fixed end of the selection
    int caret_ = 0;   // the moving end, where the caret is drawn
    int scrollX_ = 0;
    int maxLength_ = 0;
    bool locked_ = false;
    int borderStyle_ = kBorderFixedSingle;
    bool tabStop_ = true;
    bool dragging_ = false;
    bool swallowBackspace_ = false;
    // Left edge of every character and the end of the text, in pixels from
    // the text's start; empty until measured.
    std::vector<int> edges_;
    int lineHeight_ = 0;
    // Events may destroy the box; handlers check this afterwards. Last, so
    // that it goes first.
    AliveToken alive_;
};

}  // namespace plat
