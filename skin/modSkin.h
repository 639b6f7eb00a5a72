// Skin loading. A skin is a folder under Skins in the application folder,
// named as the skin, holding captionbar.gif and borders.gif; everything else
// about a skin is the program's fixed skin parameters.
#pragma once

#include <string>

#include "skin/cSkinConfiguration.h"

namespace modSkin {

// Loads the named skin's two pictures into frmDummy's picture boxes and fills
// `skin` with them and the program's skin parameters. The name goes into the
// paths unchanged. When a picture cannot be loaded, the picture loader's error
// is raised and nothing has changed: the picture boxes keep the previous
// skin's pictures and `skin` is untouched, so the caller can keep the skin it
// has.
void LoadSkin(const std::string& name, cSkinConfiguration& skin);

}  // namespace modSkin
