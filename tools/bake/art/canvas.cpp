/*
 * Draws a ring round a finished drawing, copies part of a canvas into a bitmap and reads pixel
 * grids out of recipe statements. Both rings share one pass over the drawing and differ just in
 * the colour they pick for a pixel. A stamp resolves its letters to paints once, when built, so
 * replaying it needs neither the statement nor the paint box.
 */
#include "tools/bake/art/canvas.h"

#include <algorithm>
#include <cstring>

namespace cinder::bake {
namespace {

/// Paints each empty pixel beside the drawing with `colour(neighbour, belowOrRightOfIt)`.
void Surround(Canvas& canvas, auto&& colour) {
    // The ring is grown from this copy, so pixels added for one side don't get a ring of their
    // own.
    const Canvas drawing = canvas;
    for (const Vec2i& side : {Vec2i(1, 0), Vec2i(0, 1), Vec2i(-1, 0), Vec2i(0, -1)}) {
        drawing.ForEachSet([&](int x, int y) {
            const Vec2i beside = Vec2i(x, y) + side;
            // The test reads the live canvas: where two sides reach the same pixel, the first in
            // the list keeps it.
            if (drawing(x, y).alpha == Pixel::kOpaque && !canvas(beside.x, beside.y)) {
                canvas.Set(beside.x, beside.y, colour(drawing(x, y), side.x + side.y > 0));
            }
        });
    }
}

}  // namespace

void Outline(Canvas& canvas, int steps) {
    // With two steps, the left and top go 2 tones down, the right and bottom 3.
    Surround(canvas, [steps](Pixel neighbour, bool inShade) { return neighbour.Stepped(-steps - inShade); });
}

void Halo(Canvas& canvas, Pixel colour) {
    Surround(canvas, [colour](Pixel, bool) { return colour; });
}

Bitmap ToBitmap(const Canvas& canvas, const Extent& part) {
    Bitmap bitmap(part.Size().x, part.Size().y);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const Color32 color = canvas(part.begin.x + x, part.begin.y + y).ToColor();
            std::memcpy(bitmap.At(x, y), &color, sizeof color);
        }
    }
    return bitmap;
}

Stamp::Stamp(const Statement& statement, const PaintBox& paints) {
    if (statement.rows.empty()) statement.Fail("{} needs rows of pixels, on lines that begin with |", statement.verb);
    for (const std::string& row : statement.rows) {
        for (int x = 0; x < std::ssize(row); ++x) {
            const std::string letter(1, row[x]);
            if (letter == ".") continue;
            if (!statement.Has(letter)) statement.Fail("the grid's letter {0} has no paint; add {0}=...", letter);
            _pixels.emplace_back(Vec2i(x, _size.y), paints.Option(statement, letter, {}));
        }
        // The height doubles as the index of the row being read, so it grows after the row's
        // pixels are stored.
        _size = {std::max<int>(_size.x, std::ssize(row)), _size.y + 1};
    }
}

Statement Stamp::WithoutLegend(Statement statement) {
    std::erase_if(statement.options, [](const auto& option) { return option.first.size() == 1; });
    return statement;
}

}  // namespace cinder::bake
