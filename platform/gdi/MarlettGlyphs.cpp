// Built-in symbol glyphs. Each shape is computed from the cell size rather
// than stored, so every size gets whole-pixel strokes of the classic look:
// a three-pixel check mark, a rounded dot, solid triangles, a two-pixel cross.
#include "platform/gdi/MarlettGlyphs.h"

#include <algorithm>

namespace plat::detail {
namespace {

struct Canvas {
    std::vector<uint8_t>& cell;
    int size;
    int x0 = 0, y0 = 0;  // top-left of the shape inside the cell

    // Places a w x h shape in the middle of the cell (left and up when odd).
    void Centre(int w, int h) {
        x0 = (size - w) / 2;
        y0 = (size - h) / 2;
    }
    void Dot(int x, int y) {
        x += x0;
        y += y0;
        if (x >= 0 && y >= 0 && x < size && y < size) cell[static_cast<size_t>(y) * size + x] = 255;
    }
};

// Columns of three (two when small) pixels falling one row per column to
// the bottom of the short leg, then rising to the top right.
void CheckMark(Canvas& c) {
    const int w = std::max(5, (c.size * 7 + 5) / 11);
    const int k = (w - 1) / 3;     // column of the lowest point
    const int t = w >= 7 ? 3 : 2;  // stroke thickness
    const int bottom = w - 1 - k;  // first row of the lowest column
    c.Centre(w, bottom + t);
    for (int x = 0; x < w; ++x) {
        const int top = bottom - std::abs(x - k);
        for (int y = top; y < top + t; ++y) c.Dot(x, y);
    }
}

// A filled disc; at four pixels it is a square without its corners.
void Bullet(Canvas& c) {
    const int d = std::max(4, (c.size * 6 + 6) / 13);
    c.Centre(d, d);
    const double r = d / 2.0;
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            const double dx = x + 0.5 - r, dy = y + 0.5 - r;
            if (dx * dx + dy * dy <= r * r + 0.25) c.Dot(x, y);
        }
}

enum class Direction { Left, Right, Up, Down };

// A solid triangle h rows deep with a base of 2h - 1 pixels.
void Arrow(Canvas& c, Direction dir) {
    const int h = std::max(2, (c.size * 4 + 5) / 11);
    const int base = 2 * h - 1;
    const bool vertical = dir == Direction::Up || dir == Direction::Down;
    if (vertical)
        c.Centre(base, h);
    else
        c.Centre(h, base);
    for (int row = 0; row < h; ++row) {
        // row 0 is the base, row h - 1 the tip
        const int depth = (dir == Direction::Down || dir == Direction::Right) ? row : h - 1 - row;
        for (int i = row; i < base - row; ++i) {
            if (vertical)
                c.Dot(i, depth);
            else
                c.Dot(depth, i);
        }
    }
}

// Two diagonals, two pixels wide, in a box one pixel wider than high.
void Cross(Canvas& c) {
    const int h = std::max(5, (c.size * 7 + 6) / 13);
    const int w = h + 1;
    c.Centre(w, h);
    for (int y = 0; y < h; ++y) {
        c.Dot(y, y);
        c.Dot(y + 1, y);
        c.Dot(w - 2 - y, y);
        c.Dot(w - 1 - y, y);
    }
}

}  // namespace

bool DrawMarlettGlyph(char32_t symbol, int size, std::vector<uint8_t>& cell) {
    size = std::max(size, 1);
    cell.assign(static_cast<size_t>(size) * size, 0);
    Canvas c{cell, size};
    switch (symbol) {
        case U'b':
            CheckMark(c);
            return true;
        case U'h':
            Bullet(c);
            return true;
        case U'3':
            Arrow(c, Direction::Left);
            return true;
        case U'4':
            Arrow(c, Direction::Right);
            return true;
        case U'5':
            Arrow(c, Direction::Up);
            return true;
        case U'6':
            Arrow(c, Direction::Down);
            return true;
        case U'r':
            Cross(c);
            return true;
        default:
            return false;
    }
}

}  // namespace plat::detail
