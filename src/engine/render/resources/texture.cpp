/*
 * Holds a picture's pixels in memory and tracks which rows the graphics device still has to copy.
 * A page's pixels can be in `_pixels`, on their way in `_decoding`, or present only as `_record`;
 * `Restore` brings them into `_pixels` before the readers and setters touch them. A setter that
 * writes then calls `MarkChanged`, which widens the changed rows and drops the record. The device
 * takes those rows with `TakeChangedRows`, and `ReleasePixels` frees the buffer while a record can
 * still rebuild it. A target has neither pixels nor record.
 */
#include "engine/render/resources/texture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "base/log.h"
#include "base/worker.h"
#include "engine/assets/pack/sprite_record.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

struct BuiltInTextures {
    BuiltInTextures() { white->Fill({255, 255, 255, 255}); }

    Asset<Texture> white = Texture::Create("White", 4, 4, {.filter = TextureFilter::Bilinear});
};

std::span<uint8_t> RgbaOf(ZeroedBuffer<Color32>& pixels) {
    return {reinterpret_cast<uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32)};
}

int WrapCoordinate(int value, int size, TextureWrap wrap) {
    // In a size of 4, -1 becomes 3 when repeating and 0 when clamped.
    return wrap == TextureWrap::Repeat ? FloorModulo(value, size) : Clamp(value, 0, size - 1);
}

}  // namespace

Texture::Texture(std::string name, Vec2i size, TextureOptions options)
    : _name(std::move(name)), _size(size), _options(options) {
    if (size.x < 1 || size.y < 1) throw std::invalid_argument("The texture " + _name + " would have no pixels");
}

Asset<Texture> Texture::FromEntry(Entry entry) {
    const PageRecord::Header page = PageRecord::DecodeHeader(entry.bytes);
    Asset<Texture> texture(new Texture(std::string(KeyName(entry.key)), {page.size.width, page.size.height},
                                       {.filter = page.smooth ? TextureFilter::Bilinear : TextureFilter::Point,
                                        .wrap = page.repeats ? TextureWrap::Repeat : TextureWrap::Clamp}));
    // Moved only after the header has been decoded from it. The decoding job shares ownership, so
    // the bytes stay alive for it even if the texture drops its record meanwhile.
    texture->_record = std::make_shared<const std::string>(std::move(entry.bytes));
    // Its pixels are seldom wanted before the frame's drawing, so they are decoded meanwhile.
    texture->_decoding = Service<Worker>().Run([record = texture->_record, pixels = texture->BlankPixels()]() mutable {
        PageRecord::DecodePixelsBottomUp(*record, RgbaOf(pixels));
        return std::move(pixels);
    });
    return texture;
}

Asset<Texture> Texture::Create(std::string name, int width, int height, TextureOptions options) {
    Asset<Texture> texture(new Texture(std::move(name), {width, height}, options));
    texture->_pixels = texture->BlankPixels();
    texture->_blankOutsideChanges = true;
    return texture;
}

Asset<Texture> Texture::Create(std::string name, const Bitmap& bitmap, TextureOptions options) {
    Asset<Texture> texture = Create(std::move(name), bitmap.width, bitmap.height, options);
    texture->CopyRows(bitmap);
    // `CopyRows` does not mark rows as changed, so the picture would lie outside them and the flag
    // would be untrue.
    texture->_blankOutsideChanges = false;
    return texture;
}

Asset<Texture> Texture::Paint(std::string name, int width, int height,
                              const std::function<Color32(int x, int y)>& colourAt, TextureOptions options) {
    Asset<Texture> texture = Create(std::move(name), width, height, options);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) texture->_pixels[texture->IndexOf(x, y)] = colourAt(x, y);
    }
    texture->_blankOutsideChanges = false;
    return texture;
}

void Texture::CopyRows(const Bitmap& bitmap) const {
    if (_pixels.empty()) _pixels = BlankPixels();
    for (int y = 0; y < bitmap.height; ++y) {
        // Bitmaps have their top row first: in a picture 4 high, row 0 here comes from bitmap row
        // 3.
        std::memcpy(&_pixels[IndexOf(0, y)], bitmap.At(0, bitmap.height - 1 - y), bitmap.width * sizeof(Color32));
    }
}

Asset<Texture> Texture::Decode(std::string name, std::string_view file, TextureOptions options, int maxSide) {
    const auto bitmap = DecodeBitmap(file, maxSide);
    if (!bitmap) {
        Log::Error("[Render] The picture \"{}\" is damaged, or larger than {} pixels a side", name, maxSide);
        return nullptr;
    }
    return Create(std::move(name), *bitmap, options);
}

Asset<Texture> Texture::CreateTarget(std::string name, int width, int height, TextureFilter filter) {
    return CreateTarget(std::move(name), width, height, {.filter = filter});
}

Asset<Texture> Texture::CreateTarget(std::string name, int width, int height, TextureOptions options) {
    Asset<Texture> target(new Texture(std::move(name), {width, height}, options));
    target->_isTarget = true;
    return target;
}

const Asset<Texture>& Texture::White() {
    return Service<BuiltInTextures>().white;
}

// For a page with a record, the span is good only until `ReleasePixels` frees the buffer.
std::span<const Color32> Texture::Pixels() const {
    Restore();
    return _pixels;
}

Color32 Texture::Pixel(int x, int y) const {
    if (IsTarget()) return {};
    Restore();
    return _pixels[IndexOf(WrapCoordinate(x, Width(), Wrap()), WrapCoordinate(y, Height(), Wrap()))];
}

Bitmap Texture::ToBitmap(int x, int y, int width, int height) const {
    Bitmap bitmap(width, height);
    if (!IsTarget() && x >= 0 && y >= 0 && width >= 0 && height >= 0 && x + width <= Width() &&
        y + height <= Height()) {
        // Within the picture, each row is copied as a whole.
        Restore();
        for (int row = 0; row < height; ++row) {
            std::memcpy(bitmap.At(0, height - 1 - row), &_pixels[IndexOf(x, y + row)],
                        static_cast<size_t>(width) * sizeof(Color32));
        }
        return bitmap;
    }
    // A block that sticks out goes pixel by pixel, so that `Pixel` wraps each coordinate; a
    // target's comes out as default colours.
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const Color32 pixel = Pixel(x + column, y + row);
            std::memcpy(bitmap.At(column, height - 1 - row), &pixel, sizeof pixel);
        }
    }
    return bitmap;
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (IsTarget() || x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    // Has to come before `MarkChanged`, which drops the record that the other pixels are decoded
    // from.
    Restore();
    _pixels[IndexOf(x, y)] = color;
    MarkChanged(y, y + 1);
    ++_overwrites;
}

void Texture::SetPixels(int x, int y, int width, int height, std::span<const Color32> pixels) {
    if (WriteBlock(x, y, width, height, pixels)) ++_overwrites;
}

void Texture::AddPixels(int x, int y, int width, int height, std::span<const Color32> pixels) {
    // The result is ignored: the rows count as changed, but `Overwrites` stays as it was.
    WriteBlock(x, y, width, height, pixels);
}

bool Texture::WriteBlock(int x, int y, int width, int height, std::span<const Color32> pixels) {
    const bool fits = x >= 0 && y >= 0 && width >= 0 && height >= 0 && width <= Width() - x && height <= Height() - y;
    if (IsTarget() || !fits || pixels.size() != static_cast<size_t>(width) * height) {
        throw std::invalid_argument("The pixels do not fit the texture " + _name);
    }
    // An empty block that fits changes nothing, so a page keeps its record.
    if (pixels.empty()) return false;
    Restore();
    for (int row = 0; row < height; ++row) {
        std::ranges::copy(pixels.subspan(static_cast<size_t>(row) * width, width), &_pixels[IndexOf(x, y + row)]);
    }
    MarkChanged(y, y + height);
    return true;
}

void Texture::Fill(Color32 color) {
    if (IsTarget()) return;
    // Needed although every pixel is replaced: a released buffer is empty, and filling it would
    // write nothing.
    Restore();
    std::ranges::fill(_pixels, color);
    MarkChanged(0, Height());
    ++_overwrites;
}

Texture::RowRange Texture::TakeChangedRows() const {
    // A device that took rows holds the rest too; another one must copy them all.
    _blankOutsideChanges = false;
    // Leaves the empty range 0 to 0, so a second call without a change between returns no rows.
    return std::exchange(_changed, {});
}

void Texture::ReleasePixels() const {
    // Without a record the buffer could not be rebuilt, and changed rows are still to be taken
    // from it.
    if (!_record || _changed.first != _changed.end) return;
    _pixels = {};
}

ZeroedBuffer<Color32> Texture::BlankPixels() const {
    // Widened before multiplying: 50000 by 50000 pixels exceed a 32-bit `int`.
    return ZeroedBuffer<Color32>(static_cast<size_t>(Width()) * Height());
}

void Texture::Restore() const {
    if (!_pixels.empty() || !_record) return;
    try {
        if (_decoding.valid()) {
            // Waits for the job if need be and rethrows a failure stored in the future. This uses
            // the future up, so after a release the pixels are decoded on the calling thread
            // instead.
            _pixels = _decoding.get();
        } else {
            _pixels = BlankPixels();
            PageRecord::DecodePixelsBottomUp(*_record, RgbaOf(_pixels));
        }
    } catch (const PackError& error) {
        Log::Error("[Render] The page \"{}\" is damaged: {}", _name, error.what());
        // A damaged page becomes transparent. Dropping the record keeps later reads from decoding
        // and logging again, and `ReleasePixels` from freeing the blank pixels.
        _pixels = BlankPixels();
        _record.reset();
    }
}

void Texture::MarkChanged(int firstRow, int endRow) {
    // The record no longer holds these pixels.
    _record.reset();
    if (_changed.first == _changed.end) {
        _changed = {firstRow, endRow};
    } else {
        // One range covers both changes and all between: rows 2 to 3 and 10 to 11 become 2 to 11.
        _changed = {std::min(_changed.first, firstRow), std::max(_changed.end, endRow)};
    }
}

}  // namespace cinder
