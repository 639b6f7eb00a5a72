// The hidden window that holds the current skin's two pictures: the skin
// record refers to the pictures of its two picture boxes, which keep them
// until the next skin replaces them.
#pragma once

#include "platform/controls/PictureBox.h"
#include "platform/forms/Form.h"

class frmDummy : public plat::Form {
  public:
    frmDummy();

    // The program's one instance, made on first use and made again when its
    // window has gone (the window system was reset under it). It is never
    // destroyed at exit, when the window system may already be gone.
    static frmDummy& Instance();

    plat::PictureBox& picSkinCaption;
    plat::PictureBox& picSkinBorder;
};
