// The symbol glyphs of the "Marlett" face, drawn as whole pixels so that
// they stay crisp at menu sizes where an outline font would smear.
#pragma once

#include <cstdint>
#include <vector>

namespace plat::detail {

// Fills `cell` with size x size coverage values (0 or 255, row by row) for
// one symbol centred in a square cell: "b" check mark, "h" radio bullet,
// "3" "4" "5" "6" arrows left, right, up, down, "r" close cross. Returns
// false, with the cell blank, for any other character.
bool DrawMarlettGlyph(char32_t symbol, int size, std::vector<uint8_t>& cell);

}  // namespace plat::detail
