// A windowless text: caption, alignment, transparent or opaque background,
// AutoSize (the label takes the size of its text), word wrap within its
// width, '&' mnemonics.
#pragma once

#include "platform/forms/WindowlessControl.h"

namespace plat {

inline constexpr int vbLeftJustify = 0;
inline constexpr int vbRightJustify = 1;
inline constexpr int vbCenter = 2;
inline constexpr int vbTransparent = 0;
inline constexpr int vbOpaque = 1;

class Label : public WindowlessControl {
public:
    Label(Container* parent, std::string name);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    int BackStyle() const { return backStyle_; }
    void SetBackStyle(int backStyle);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);

    void Paint(HDC dc) override;

protected:
    void AppearanceChanged() override;

private:
    void Fit();
    std::string caption_;
    int alignment_ = vbLeftJustify;
    bool autoSize_ = false;
    int backStyle_ = vbOpaque;
    bool wordWrap_ = false;
};

}  // namespace plat
