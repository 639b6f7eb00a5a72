// A drop-down list (no free text): a closed box showing the chosen item with
// a drop-down button, and a popup list window to choose from, by mouse or
// keyboard. Selection changes raise Click whether made by the user or by
// code; the parent window also hears CBN_DROPDOWN, CBN_CLOSEUP and
// CBN_SELCHANGE through WM_COMMAND, and the box answers CB_GETDROPPEDSTATE.
#pragma once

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
    void Clear();
    int ListCount() const;
    const std::string& List(int index) const;  // empty text outside the list

    // -1 when nothing is chosen. Setting it raises Click when it changes.
    int ListIndex() const;
    void SetListIndex(int index);
    // The chosen item's text; setting a text chooses the equal item.
    std::string Text() const;
    void SetText(const std::string& text);

    bool DroppedDown() const;
    bool TabStop() const override { return true; }

    // Events. KeyDown comes before the list acts on the key and may cancel
    // it by setting keyCode to 0.
    std::function<void()> DropDown;
    std::function<void(int& keyCode, int shift)> KeyDown;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace plat
