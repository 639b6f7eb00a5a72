// The base of every control: a name and type name, a place and size in
// twips inside its container, visibility, enabled state, colours, a shared
// font, a mouse pointer and a tool tip.
//
// Windowed controls own a child window (hWnd() is non-zero); windowless ones
// (labels, shapes, lines, images) are painted by their container beneath its
// windowed children and get their clicks through its hit test.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/StdFont.h"
#include "platform/win/Win.h"

namespace plat {

class Container;
class StdPicture;
class Control;
// Sets the cursor for a MousePointer value (or a control's pointer, its
// MouseIcon for vbCustom); false when the choice is left to the window.
bool ApplyMousePointer(int pointer);
bool ApplyMousePointer(const Control& control);

inline constexpr int kTwipsPerPixel = 15;
// Twips become pixels by rounding to the nearest pixel.
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

// Mouse pointers of controls (the MousePointer property).
enum MousePointerConstants { vbDefault = 0, vbArrow = 1, vbCrosshair = 2, vbIbeam = 3, vbHourglass = 11,
                             vbNoDrop = 12, vbSizeAll = 15, vbCustom = 99 };

// Who follows the pointer over the controls (the tool tips): told which
// control the pointer moved over, of every button press, and of controls
// going away.
struct PointerObserver {
    std::function<void(const Control* over, POINT screenPoint)> moved;
    std::function<void()> pressed;
    std::function<void(const Control* gone)> destroyed;
};
void SetPointerObserver(PointerObserver observer);
const PointerObserver& CurrentPointerObserver();

class Control {
public:
    Control(Container* parent, std::string typeName, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& TypeName() const { return typeName_; }
    const std::string& Name() const { return name_; }
    int Index() const { return index_; }  // place in a control array, -1 outside one
    void SetIndex(int index) { index_ = index; }
    Container* Parent() const { return parent_; }

    // The control's window; none for windowless controls.
    virtual HWND hWnd() const { return nullptr; }

    // Geometry in twips, relative to the container's inside.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int twips) { Move(twips, top_, width_, height_); }
    void SetTop(int twips) { Move(left_, twips, width_, height_); }
    void SetWidth(int twips) { Move(left_, top_, twips, height_); }
    void SetHeight(int twips) { Move(left_, top_, width_, twips); }
    void Move(int left, int top, int width, int height);
    // The same in the container's client pixels.
    RECT PixelRect() const;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    COLORREF BackColor() const { return backColor_; }
    void SetBackColor(COLORREF color);
    COLORREF ForeColor() const { return foreColor_; }
    void SetForeColor(COLORREF color);

    const std::shared_ptr<StdFont>& Font() const { return font_; }
    void SetFont(std::shared_ptr<StdFont> font);

    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int pointer) { mousePointer_ = pointer; }
    const std::shared_ptr<StdPicture>& MouseIcon() const { return mouseIcon_; }
    void SetMouseIcon(std::shared_ptr<StdPicture> icon) { mouseIcon_ = std::move(icon); }
    const std::string& ToolTipText() const { return toolTipText_; }
    void SetToolTipText(std::string text) { toolTipText_ = std::move(text); }

    // 0 brings the control to the front of its layer, 1 sends it to the back.
    void ZOrder(int position = 0);

    // Events. Mouse positions are in twips from the control's top-left
    // corner; button 1 is the left, 2 the right, 4 the middle one; shift
    // holds 1 for Shift, 2 for Ctrl, 4 for Alt.
    std::function<void()> Click;
    std::function<void(int button, int shift, float x, float y)> MouseDown;
    std::function<void(int button, int shift, float x, float y)> MouseMove;
    std::function<void(int button, int shift, float x, float y)> MouseUp;

protected:
    // Hooks for the kinds of control.
    virtual void GeometryChanged(const RECT& /*oldPixelRect*/) {}
    virtual void VisibilityChanged() {}
    virtual void EnabledChanged() {}
    virtual void AppearanceChanged() {}  // colours or font
    virtual void ZOrderChanged(int /*position*/) {}

private:
    Container* parent_;
    std::string typeName_;
    std::string name_;
    int index_ = -1;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    COLORREF backColor_ = kSysButtonFace;
    COLORREF foreColor_ = kSysButtonText;
    std::shared_ptr<StdFont> font_;
    int fontSubscription_ = 0;
    int mousePointer_ = vbDefault;
    std::shared_ptr<StdPicture> mouseIcon_;
    std::string toolTipText_;
};

}  // namespace plat
