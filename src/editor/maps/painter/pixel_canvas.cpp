/*
 * Holds the picture as one flat array of colours and implements the tools that change it, along
 * with the undo steps. Lines are drawn as a run of stamps and stamps as single bounded writes, so
 * strokes may run off the picture. The history keeps whole copies of the canvas, so taking a step
 * back needs no knowledge of the tool that made the change.
 */
#include "editor/maps/painter/pixel_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace cinder {

// The buffer is sized from the clamped members, so both sides must stay declared before it.
PixelCanvas::PixelCanvas(int width, int height)
    : _width(std::clamp(width, 1, kLargest)),
      _height(std::clamp(height, 1, kLargest)),
      _pixels(static_cast<size_t>(_width) * _height) {}

PixelCanvas::PixelCanvas(const CustomItem::Pixels& pixels) : PixelCanvas(pixels.width, pixels.height) {
    // The delegated constructor has already clamped the sides, so a source of 100 by 10 differs
    // here and leaves the canvas transparent.
    if (pixels.width != _width || pixels.height != _height || pixels.rgba.size() != _pixels.size() * 4) return;
    for (size_t index = 0; index < _pixels.size(); ++index) {
        const uint8_t* bytes = &pixels.rgba[index * 4];
        _pixels[index] = {bytes[0], bytes[1], bytes[2], bytes[3]};
    }
}

bool PixelCanvas::IsBlank() const {
    return std::ranges::all_of(_pixels, [](Color32 pixel) { return pixel.a == 0; });
}

std::vector<uint8_t> PixelCanvas::Rgba() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(_pixels.size() * 4);
    for (const Color32 pixel : _pixels) bytes.insert(bytes.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    return bytes;
}

void PixelCanvas::Set(int x, int y, Color32 color) {
    if (Inside(x, y)) _pixels[IndexOf(x, y)] = color;
}

void PixelCanvas::Stamp(int x, int y, int size, Color32 color, bool mirror) {
    // Integer division truncates toward zero: a brush of 2 grows to the right and upwards.
    const int first = (1 - size) / 2;
    // Sizes 1, 2 and 3 start at offsets 0, 0 and -1.
    for (int dy = first; dy < first + size; ++dy) {
        for (int dx = first; dx < first + size; ++dx) {
            if (!Inside(x + dx, y + dy)) continue;
            Set(x + dx, y + dy, color);
            // In a picture 16 wide, column 3 is mirrored to column 12.
            if (mirror) Set(_width - 1 - (x + dx), y + dy, color);
        }
    }
}

void PixelCanvas::Line(int fromX, int fromY, int toX, int toY, int size, Color32 color, bool mirror) {
    // Bresenham's line, in whole pixels.
    const int dx = std::abs(toX - fromX);
    const int dy = -std::abs(toY - fromY);
    const int stepX = fromX < toX ? 1 : -1;
    const int stepY = fromY < toY ? 1 : -1;
    int error = dx + dy;
    for (int x = fromX, y = fromY;;) {
        Stamp(x, y, size, color, mirror);
        if (x == toX && y == toY) return;
        // Doubled once for both tests, so one round can step on both axes: (0,0) to (3,1) visits
        // (1,0), then (2,1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

bool PixelCanvas::Fill(int x, int y, Color32 color) {
    if (!Inside(x, y)) return false;
    const Color32 before = At(x, y);
    // Without this the flood would not end, since painted pixels would still match the old colour.
    if (before == color) return false;
    std::vector<size_t> pending{IndexOf(x, y)};
    while (!pending.empty()) {
        const size_t index = pending.back();
        pending.pop_back();
        // Several neighbours can queue the same pixel before it is painted; the later entries stop
        // here.
        if (_pixels[index] != before) continue;
        _pixels[index] = color;
        const int px = static_cast<int>(index % _width);
        const int py = static_cast<int>(index / _width);
        for (const auto [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
            if (Inside(nx, ny) && _pixels[IndexOf(nx, ny)] == before) pending.push_back(IndexOf(nx, ny));
        }
    }
    return true;
}

void PixelCanvas::Clear() {
    std::ranges::fill(_pixels, Color32{});
}

void PixelCanvas::Flip() {
    for (int y = 0; y < _height; ++y) {
        const auto row = _pixels.begin() + static_cast<ptrdiff_t>(IndexOf(0, y));
        std::reverse(row, row + _width);
    }
}

bool PixelCanvas::Resize(int width, int height) {
    width = std::clamp(width, 1, kLargest);
    height = std::clamp(height, 1, kLargest);
    if (width == _width && height == _height) return false;
    std::vector<Color32> resized(static_cast<size_t>(width) * height);
    for (int i = 0; i < height; ++i) {
        // Growing from 16 to 32 rows, row 5 reads source row 5 * 16 / 32 = 2.
        const int sourceY = std::min(_height - 1, i * _height / height);
        for (int j = 0; j < width; ++j) {
            const int sourceX = std::min(_width - 1, j * _width / width);
            resized[static_cast<size_t>(i) * width + j] = At(sourceX, sourceY);
        }
    }
    _width = width;
    _height = height;
    _pixels = std::move(resized);
    return true;
}

void PixelHistory::Push(const PixelCanvas& canvas) {
    _steps.push_back(canvas);
    // The 41st step drops the oldest.
    if (_steps.size() > kMostSteps) _steps.pop_front();
}

PixelCanvas PixelHistory::Pop() {
    // Call only while Empty() is false: back() of an empty deque is undefined behaviour.
    PixelCanvas newest = std::move(_steps.back());
    _steps.pop_back();
    return newest;
}

}  // namespace cinder
