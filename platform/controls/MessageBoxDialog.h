// The message box drawn for real: a modal popup window owned by the caller's
// window, with the classic dialog frame and the title in its caption, an
// optional critical-stop icon, the text wrapped over as many lines as it
// needs, and a row of push buttons (OK; OK and Cancel; Yes and No).
//
// While it is up the owner's window is disabled and input for any other
// window is dropped; when it goes, the owner is active again and the focus
// is back on the window that had it. Enter answers with the focused button,
// Esc (or the caption's close button) with Cancel, or OK when that is the
// only button; a click on a button answers with it. Every message the loop
// takes is first offered to the message-filter hooks with MSGF_DIALOGBOX.
#pragma once

#include <string>
#include <vector>

#include "platform/win/Win.h"

namespace plat {

// Makes plat::MessageBox show this dialog. Called by the program at
// start-up; nothing is installed before that.
void InstallMessageBoxDialog();

class MessageBoxDialog {
  public:
    explicit MessageBoxDialog(MessageBoxCall call);
    ~MessageBoxDialog();
    MessageBoxDialog(const MessageBoxDialog&) = delete;
    MessageBoxDialog& operator=(const MessageBoxDialog&) = delete;

    // Shows the dialog and waits for the answer (IDOK, IDCANCEL, IDYES,
    // IDNO). When no input can ever arrive the dialog gives up and answers
    // as Esc would (IDNO for Yes and No); WM_QUIT ends it the same way and
    // stays posted for the outer loop.
    int Run();

    // The innermost dialog that is up, for tests and hooks.
    static MessageBoxDialog* Active();

    HWND hWnd() const { return hwnd_; }
    // A button's rectangle in client pixels; empty when the dialog has no
    // such button.
    RECT ButtonRect(int id) const;
    // The text's rectangle and the icon's (empty without one), client pixels.
    RECT TextRect() const { return textRect_; }
    RECT IconRect() const { return iconRect_; }

  private:
    struct Button {
        int id;
        std::string caption;
        RECT rect;
    };

    static LRESULT Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Layout();
    void CreateDialogWindow();
    void Place();
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    void PaintButton(HDC dc, size_t index);
    int ButtonAt(POINT clientPoint) const;
    bool TakesInput(const MSG& msg) const;
    int EscapeAnswer() const;
    void Answer(int id);

    MessageBoxCall call_;
    std::string text_;
    HWND hwnd_;
    HWND ownerTop_;
    bool ownerWasEnabled_ = false;
    HFONT font_;
    std::vector<Button> buttons_;
    size_t focused_ = 0;
    int pressed_ = -1;  // index of the button held down by the mouse
    bool pressedInside_ = false;
    RECT iconRect_{};
    RECT textRect_{};
    SIZE clientSize_{};
    int answer_ = 0;
    bool answered_ = false;
    MessageBoxDialog* outer_ = nullptr;
};

}  // namespace plat
