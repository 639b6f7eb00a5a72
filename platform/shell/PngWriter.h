// PNG snapshots of pixels: what a device context draws on (a window's part of
// its back buffer, or the bitmap selected into a memory DC) or a bitmap.
// Written as 8-bit RGB. Returns false when there are no pixels to write or
// the file cannot be written.
#pragma once

#include <string>

#include "platform/gdi/Gdi.h"

namespace plat {

bool SavePng(HDC dc, const std::string& path);
bool SavePng(HBITMAP bitmap, const std::string& path);

}  // namespace plat
