// PNG snapshots of what a device context draws on (a window's part of its
// back buffer, or the bitmap selected into a memory DC) or of a bitmap.
// Returns false when there are no pixels to write or the file cannot be
// written.
#pragma once

#include <string>

#include "platform/gdi/Gdi.h"

namespace plat {

bool SavePng(HDC dc, const std::string& path);
bool SavePng(HBITMAP bitmap, const std::string& path);

}  // namespace plat
