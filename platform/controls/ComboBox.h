// A drop-down list (no free text): a closed box showing the chosen item with
// a drop-down button, and a popup list window to choose from, by mouse or
// keyboard. Selection changes raise Click whether made by the user or by
// code; the parent window also hears CBN_DROPDOWN, CBN_CLOSEUP and
// CBN_SELCHANGE through WM_COMMAND, and the box answers CB_GETDROPPEDSTATE.
//
// Order of what a user sees raised: KeyDown first (it may cancel the key);
// opening sends CBN_DROPDOWN, raises DropDown, then shows the list; closing
// hides the list, sends CBN_CLOSEUP, then applies the choice. A change of the
// chosen item sends CBN_SELCHANGE (only when the user made it, as the
// notification's readers expect) and then raises Click (always).
//
// In the open list the keys choose at once, as on the closed box; the mouse
// only highlights until a row is clicked. Enter, F4 and Alt+Up/Down close it
// keeping the choice; Esc closes it and puts back the item chosen when it
// opened; a press outside the list or the focus leaving the box close it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/WindowedControl.h"

namespace plat {

inline constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;
inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_DROPDOWN = 7;
inline constexpr WORD CBN_CLOSEUP = 8;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;

class ComboBox : public WindowedControl {
  public:
    ComboBox(Container* parent, std::string name);
    ~ComboBox() override;

    void AddItem(const std::string& item);
    // Empties the list; the box then shows nothing, without a Click (there is
    // no item left to have chosen).
    void Clear();
    int ListCount() const;
    const std::string& List(int index) const;  // empty text outside the list

    // -1 when nothing is chosen. Setting it raises Click when it changes; an
    // index outside -1 .. ListCount() - 1 raises the platform's error 5 and
    // changes nothing.
    int ListIndex() const;
    void SetListIndex(int index);
    // The chosen item's text; setting a text chooses the first equal item
    // (Click when that changes the choice). The empty text, when no item
    // holds it, chooses nothing; any other text missing from the list raises
    // the platform's error 5 and changes nothing.
    std::string Text() const;
    void SetText(const std::string& text);

    bool DroppedDown() const;
    // Opens or closes the list as the user would (the same notifications).
    void ShowDropDown(bool show);
    // The popup list's window; none before the list was first opened.
    HWND ListWindow() const;
    bool TabStop() const override { return true; }

    // Events. KeyDown comes before the list acts on the key and may cancel
    // it by setting keyCode to 0.
    std::function<void()> DropDown;
    std::function<void(int& keyCode, int shift)> KeyDown;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void GeometryChanged(const RECT& oldPixelRect) override;
    void VisibilityChanged() override;
    void EnabledChanged() override;

  private:
    enum class Origin { User, Code };
    enum class Closing { Keep, Cancel, Choose };

    // Each returns false when the box was destroyed by a handler on the way.
    bool Choose(int index, Origin origin);
    bool OpenList(bool buttonHeld);
    bool CloseList(Closing how, int chosen = -1);
    bool Notify(WORD code);

    LRESULT OnKeyDown(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam);
    LRESULT OnButtonDown(LPARAM lParam);
    int KeyTarget(int key) const;
    int FirstLetterTarget(uint32_t codePoint) const;
    void Paint(HDC dc);

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace plat
