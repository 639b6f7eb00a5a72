// PNG files from plain pixels, written as 8-bit RGB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// `rgb` holds width x height pixels of 3 bytes (red, green, blue), top row
// first. Returns false when there are no pixels or the file cannot be written.
bool WritePngRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace plat
