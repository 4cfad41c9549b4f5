#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/math.h"
#include "engine/assets/pack/bitmap.h"
#include "tools/bake/art/palette.h"

namespace cinder::bake {

/// A rectangle of cells, y down. Reading outside it gives the empty value, and writing there does nothing.
template <class T>
class Raster {
public:
    Raster() = default;
    Raster(int width, int height) : _width(width), _height(height), _cells(static_cast<size_t>(width) * height) {}

    int Width() const { return _width; }
    int Height() const { return _height; }

    T operator()(int x, int y) const { return Contains(x, y) ? _cells[y * _width + x] : T{}; }
    void Set(int x, int y, const T& value) {
        if (Contains(x, y)) _cells[y * _width + x] = value;
    }

    /// Calls `visit(x, y)` for every cell, row by row.
    void ForEach(auto&& visit) const {
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) visit(x, y);
        }
    }
    /// The same for the cells that are not empty.
    void ForEachSet(auto&& visit) const {
        ForEach([&](int x, int y) {
            if (_cells[y * _width + x]) visit(x, y);
        });
    }

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    int _width = 0;
    int _height = 0;
    std::vector<T> _cells;
};

using Canvas = Raster<Pixel>;
using Mask = Raster<uint8_t>;

/// The corners of what is set in a raster; `end` is one past the last cell.
struct Extent {
    Vec2i begin{INT32_MAX};
    Vec2i end{0};

    bool IsEmpty() const { return end.x <= begin.x; }
    Vec2i Size() const { return end - begin; }
};

template <class T>
Extent ExtentOf(const Raster<T>& raster) {
    Extent extent;
    raster.ForEachSet([&](int x, int y) {
        extent.begin = glm::min(extent.begin, Vec2i(x, y));
        extent.end = glm::max(extent.end, Vec2i(x + 1, y + 1));
    });
    return extent;
}

/// What a recipe draws, before it becomes a sprite.
struct Picture {
    Canvas canvas;
    Vec2 pivot;   ///< In pixels from the canvas's top-left corner.
    Mask shadow;  ///< On the ground; it shares the canvas's top-left corner.
    /// The ground under it and the parts of that which block walking, as unordered points in pixels from the pivot.
    std::vector<Vec2> footprint;
    std::vector<std::vector<Vec2>> colliders;
};

/// Rings the drawing with its own colours, `steps` tones darker; one more below and to the right.
void Outline(Canvas& canvas, int steps);
/// Rings the drawing with one colour.
void Halo(Canvas& canvas, Pixel colour);

Bitmap ToBitmap(const Canvas& canvas, const Extent& part);

/// The pixel grid below a statement, whose one-letter options give the paints. A '.' leaves its pixel alone.
class Stamp {
public:
    Stamp(const Statement& statement, const PaintBox& paints);

    Vec2i Size() const { return _size; }
    /// Calls `visit(offset, paint)` for each painted pixel.
    void ForEach(auto&& visit) const {
        for (const auto& [offset, paint] : _pixels) visit(offset, paint);
    }

    /// The statement without its one-letter options, for checking the others.
    static Statement WithoutLegend(Statement statement);

private:
    Vec2i _size;
    std::vector<std::pair<Vec2i, Paint>> _pixels;
};

}  // namespace cinder::bake
