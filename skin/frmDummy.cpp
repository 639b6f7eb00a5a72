// The hidden picture holder and its one instance.
#include "skin/frmDummy.h"

frmDummy::frmDummy()
    : plat::Form("frmDummy"),
      picSkinCaption(Add<plat::PictureBox>("picSkinCaption")),
      picSkinBorder(Add<plat::PictureBox>("picSkinBorder")) {}

frmDummy& frmDummy::Instance() {
    static frmDummy* instance = nullptr;
    // When the window has gone, the old object is deleted and a new one made, so a reference kept
    // from an earlier call then dangles.
    if (instance == nullptr || !plat::IsWindow(instance->hWnd())) {
        delete instance;
        instance = new frmDummy();
    }
    return *instance;
}
