// Picture loading: GIF files (and GIF bytes already in memory) become a
// picture object holding a 32-bit compatible bitmap of the file's logical
// screen with its first frame drawn in.
//
// Transparent pixels keep the colour of their palette entry, so a key colour
// painted into the file still matches after loading; the picture reports
// that colour as its TransparentColor.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/gdi/StdPicture.h"

namespace plat {

// The platform's own errors, raised unchanged (no source).
inline constexpr int32_t kErrFileNotFound = 53;     // "File not found"
inline constexpr int32_t kErrInvalidPicture = 481;  // "Invalid picture"

// Raises 53 for a file that is missing or cannot be read, 481 for one that is
// not a complete, consistent GIF (empty, truncated, damaged, or lying about
// its sizes) and at once for a name that is no regular file at all (a folder,
// a FIFO, a device).
std::shared_ptr<StdPicture> LoadPicture(const std::string& path);

// The same for the bytes of a file; raises 481 only.
std::shared_ptr<StdPicture> LoadPictureFromMemory(std::span<const uint8_t> bytes);

}  // namespace plat
