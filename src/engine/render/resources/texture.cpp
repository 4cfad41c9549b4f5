#include "engine/render/resources/texture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "base/log.h"
#include "engine/assets/pack/sprite_record.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

struct BuiltInTextures {
    BuiltInTextures() { white->Fill({255, 255, 255, 255}); }

    Asset<Texture> white = Texture::Create("White", 4, 4, {.filter = TextureFilter::Bilinear});
};

int WrapCoordinate(int value, int size, TextureWrap wrap) {
    return wrap == TextureWrap::Repeat ? FloorModulo(value, size) : Clamp(value, 0, size - 1);
}

}  // namespace

Texture::Texture(std::string name, Vec2i size, TextureOptions options)
    : _name(std::move(name)), _size(size), _options(options) {
    if (size.x < 1 || size.y < 1) throw std::invalid_argument("The texture " + _name + " would have no pixels");
}

Asset<Texture> Texture::FromEntry(Entry entry) {
    const PageRecord page = PageRecord::Decode(entry.bytes);
    Asset<Texture> texture = Create(std::string(KeyName(entry.key)), page.bitmap,
                                    {.filter = page.smooth ? TextureFilter::Bilinear : TextureFilter::Point,
                                     .wrap = page.repeats ? TextureWrap::Repeat : TextureWrap::Clamp});
    texture->_record = std::move(entry.bytes);
    return texture;
}

Asset<Texture> Texture::Create(std::string name, int width, int height, TextureOptions options) {
    Asset<Texture> texture(new Texture(std::move(name), {width, height}, options));
    texture->_pixels.resize(static_cast<size_t>(width) * height);
    texture->_blankOutsideChanges = true;
    return texture;
}

Asset<Texture> Texture::Create(std::string name, const Bitmap& bitmap, TextureOptions options) {
    Asset<Texture> texture = Create(std::move(name), bitmap.width, bitmap.height, options);
    texture->CopyRows(bitmap);
    texture->_blankOutsideChanges = false;
    return texture;
}

void Texture::CopyRows(const Bitmap& bitmap) const {
    _pixels.resize(static_cast<size_t>(Width()) * Height());
    for (int y = 0; y < bitmap.height; ++y) {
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
    Asset<Texture> target(new Texture(std::move(name), {width, height}, {.filter = filter}));
    target->_isTarget = true;
    return target;
}

const Asset<Texture>& Texture::White() {
    return Service<BuiltInTextures>().white;
}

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
    Restore();
    _pixels[IndexOf(x, y)] = color;
    MarkChanged(y, y + 1);
}

void Texture::SetPixels(int x, int y, int width, int height, std::span<const Color32> pixels) {
    const bool fits = x >= 0 && y >= 0 && width >= 0 && height >= 0 && width <= Width() - x && height <= Height() - y;
    if (IsTarget() || !fits || pixels.size() != static_cast<size_t>(width) * height) {
        throw std::invalid_argument("The pixels do not fit the texture " + _name);
    }
    if (pixels.empty()) return;
    Restore();
    for (int row = 0; row < height; ++row) {
        std::ranges::copy(pixels.subspan(static_cast<size_t>(row) * width, width), &_pixels[IndexOf(x, y + row)]);
    }
    MarkChanged(y, y + height);
}

void Texture::Fill(Color32 color) {
    if (IsTarget()) return;
    Restore();
    std::ranges::fill(_pixels, color);
    MarkChanged(0, Height());
}

Texture::RowRange Texture::TakeChangedRows() const {
    // A device that took rows holds the rest too; another one must copy them all.
    _blankOutsideChanges = false;
    return std::exchange(_changed, {});
}

void Texture::ReleasePixels() const {
    if (_record.empty() || _changed.first != _changed.end) return;
    std::vector<Color32>().swap(_pixels);
}

void Texture::Restore() const {
    if (!_pixels.empty() || _record.empty()) return;
    CopyRows(PageRecord::Decode(_record).bitmap);
}

void Texture::MarkChanged(int firstRow, int endRow) {
    // The record no longer holds these pixels.
    std::string().swap(_record);
    if (_changed.first == _changed.end) {
        _changed = {firstRow, endRow};
    } else {
        _changed = {std::min(_changed.first, firstRow), std::max(_changed.end, endRow)};
    }
}

}  // namespace cinder
