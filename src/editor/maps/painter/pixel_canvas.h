#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "base/color.h"
#include "editor/core/document/custom_item.h"

namespace cinder {

/// The picture of the pixel editor and what its tools do to it: pixels row by row from the bottom one, 1 to 64 a side.
class PixelCanvas {
public:
    static constexpr int kLargest = CustomItem::kLargestPicture;
    static constexpr int kWidestBrush = 3;

    /// Transparent, each side clamped to 1..64.
    PixelCanvas(int width, int height);
    /// Transparent when the pixels do not fit their size.
    explicit PixelCanvas(const CustomItem::Pixels& pixels);

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::span<const Color32> Pixels() const { return _pixels; }
    Color32 At(int x, int y) const { return _pixels[IndexOf(x, y)]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    /// Whether no pixel shows anything.
    bool IsBlank() const;
    /// Four bytes r, g, b, a a pixel, as a picture file takes them.
    std::vector<uint8_t> Rgba() const;

    /// The brush of `size` pixels a side at (x, y): one pixel, the pixel and those to its right and above it, or the
    /// square of nine about it. With `mirror` each pixel's twin across the middle column too.
    void Stamp(int x, int y, int size, Color32 color, bool mirror);
    /// Stamps every point of the line between the two pixels, both ends included.
    void Line(int fromX, int fromY, int toX, int toY, int size, Color32 color, bool mirror);
    /// Floods the pixels of the start's colour that touch it by a side; false, changing nothing, when the start
    /// already has that colour.
    bool Fill(int x, int y, Color32 color);
    void Clear();
    /// Left to right.
    void Flip();
    /// To a size of 1..64 a side by the nearest pixel; false, changing nothing, at the same size.
    bool Resize(int width, int height);

    bool operator==(const PixelCanvas&) const = default;

private:
    size_t IndexOf(int x, int y) const { return static_cast<size_t>(y) * _width + x; }
    void Set(int x, int y, Color32 color);

    int _width = 1;
    int _height = 1;
    std::vector<Color32> _pixels;
};

/// The steps of the pixel editor's undo: the whole picture before each, the oldest dropped beyond 40.
class PixelHistory {
public:
    static constexpr size_t kMostSteps = 40;

    void Push(const PixelCanvas& canvas);
    bool Empty() const { return _steps.empty(); }
    size_t Size() const { return _steps.size(); }
    /// The newest step, taken off.
    PixelCanvas Pop();

private:
    std::deque<PixelCanvas> _steps;
};

}  // namespace cinder
