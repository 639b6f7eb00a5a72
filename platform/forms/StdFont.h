// The standard font object: name, size in points and style, shared by
// reference — two controls (or two properties) may hold the same object and
// both follow its changes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace plat {

class StdFont {
public:
    StdFont(std::string name = "MS Sans Serif", double size = 8.25);
    ~StdFont();
    StdFont(const StdFont&) = delete;
    StdFont& operator=(const StdFont&) = delete;

    // A new object with the same values.
    std::shared_ptr<StdFont> Clone() const;

    const std::string& Name() const { return name_; }
    double Size() const { return size_; }  // points
    bool Bold() const { return bold_; }
    bool Italic() const { return italic_; }
    bool Underline() const { return underline_; }
    bool Strikethrough() const { return strikethrough_; }
    int Charset() const { return charset_; }

    void SetName(std::string name);
    void SetSize(double points);
    void SetBold(bool bold);
    void SetItalic(bool italic);
    void SetUnderline(bool underline);
    void SetStrikethrough(bool strikethrough);
    void SetCharset(int charset);

    // The GDI font for the current values: the character height is the
    // point size at 96 dpi, rounded to whole pixels (8.25 pt is 11 px).
    HFONT Handle();
    int PixelHeight() const;

    // Holders hear every change; the returned id unsubscribes.
    int Subscribe(std::function<void()> changed);
    void Unsubscribe(int id);

private:
    void Changed();

    std::string name_;
    double size_;
    bool bold_ = false, italic_ = false, underline_ = false, strikethrough_ = false;
    int charset_ = 0;
    HFONT handle_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace plat
