#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/color.h"
#include "base/math.h"
#include "base/zeroed_buffer.h"
#include "engine/assets/asset.h"
#include "engine/assets/pack/bitmap.h"

namespace cinder {

enum class TextureFilter : uint8_t {
    /// Pixel art: texels stay flat squares, and only a screen pixel that straddles two of them is mixed.
    Point,
    Bilinear,
};

enum class TextureWrap : uint8_t { Clamp, Repeat };

struct TextureOptions {
    TextureFilter filter = TextureFilter::Point;
    TextureWrap wrap = TextureWrap::Clamp;
    /// The channels are four separate numbers (weights, masks), so alpha does not weigh the others when filtering.
    bool holdsData = false;
    /// Nothing draws a pixel that was never set but those just beside set ones, as on a page of glyphs: the device is
    /// sent the transparent rows only as the changes come near them.
    bool drawnOnlyWhereSet = false;
    /// Of a target: it keeps only red and green, in half the memory, as a picture of numbers may.
    bool twoChannels = false;
    /// Of a target: nothing draws into it but `gl::Device::Copy`, so that it has no depth or stencil.
    bool copiedIntoOnly = false;
};

/// A picture that can be drawn. Its pixels stay readable, with straight alpha and row 0 at the bottom, and
/// changes reach the graphics device by themselves when it is next drawn. A page of a pack that has not been changed
/// keeps only its stored form from the frame after the device took a copy, and decodes its pixels again when they are
/// next read.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// A half-open range of rows.
    struct RowRange {
        int first = 0;
        int end = 0;
    };

    static constexpr EntryKind kKind = EntryKind::Page;
    static Asset<Texture> FromEntry(Entry entry);

    /// A transparent texture.
    static Asset<Texture> Create(std::string name, int width, int height, TextureOptions options = {});
    static Asset<Texture> Create(std::string name, const Bitmap& bitmap, TextureOptions options = {});
    /// A picture that code draws: `colourAt(x, y)` gives each pixel, row 0 at the bottom.
    static Asset<Texture> Paint(std::string name, int width, int height,
                                const std::function<Color32(int x, int y)>& colourAt, TextureOptions options = {});
    /// From a PNG or JPEG file of at most `maxSide` pixels a side. A bad file is logged by name and gives null.
    static Asset<Texture> Decode(std::string name, std::string_view file, TextureOptions options = {},
                                 int maxSide = kMaxBitmapSide);
    /// A texture for a camera to draw into. Its pixels exist only on the device: see `RenderPipeline::ReadBack`.
    static Asset<Texture> CreateTarget(std::string name, int width, int height,
                                       TextureFilter filter = TextureFilter::Bilinear);
    static Asset<Texture> CreateTarget(std::string name, int width, int height, TextureOptions options);
    /// A shared white texture of 4 by 4 pixels.
    static const Asset<Texture>& White();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return _name; }
    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    Vec2i Size() const { return _size; }
    bool IsTarget() const { return _isTarget; }

    const TextureOptions& Options() const { return _options; }
    TextureFilter Filter() const { return _options.filter; }
    void SetFilter(TextureFilter filter) { _options.filter = filter; }
    TextureWrap Wrap() const { return _options.wrap; }
    void SetWrap(TextureWrap wrap) { _options.wrap = wrap; }

    /// A texel amid opaque white ones, from which plain colour draws exactly as it does with no texture, so that it
    /// can share this texture's draw calls. None unless one was named.
    const std::optional<Vec2i>& PlainTexel() const { return _plainTexel; }
    void SetPlainTexel(Vec2i texel) { _plainTexel = texel; }

    /// Row by row from the bottom; none for a target.
    std::span<const Color32> Pixels() const;
    /// Coordinates outside the picture are clamped or repeated, as the texture wraps.
    Color32 Pixel(int x, int y) const;
    Bitmap ToBitmap() const { return ToBitmap(0, 0, Width(), Height()); }
    /// The block whose lower left corner is (x, y).
    Bitmap ToBitmap(int x, int y, int width, int height) const;

    /// Coordinates outside the picture are ignored.
    void SetPixel(int x, int y, Color32 color);
    /// Replaces all pixels. Throws `std::invalid_argument` for another number of them.
    void SetPixels(std::span<const Color32> pixels) { SetPixels(0, 0, Width(), Height(), pixels); }
    /// Replaces the block whose lower left corner is (x, y). Throws `std::invalid_argument` unless it fits.
    void SetPixels(int x, int y, int width, int height, std::span<const Color32> pixels);
    /// As `SetPixels`, for a block that nothing has drawn from yet, as a glyph new to its page: what was drawn from
    /// the texture before would come out the same.
    void AddPixels(int x, int y, int width, int height, std::span<const Color32> pixels);
    void Fill(Color32 color);
    /// Counts the changes that may alter what was drawn from the texture: all but those of `AddPixels`.
    uint64_t Overwrites() const { return _overwrites; }

    /// For the graphics device: the rows to upload again, which then count as unchanged.
    RowRange TakeChangedRows() const;
    /// For the graphics device: whether every pixel outside the changed rows is still transparent, as made, and no
    /// device has taken any rows yet. Those rows need no premultiplying, as a fresh glyph page mostly is.
    bool IsBlankOutsideChanges() const { return _blankOutsideChanges; }
    /// For the graphics device, once it holds all the pixels: frees them if they can be decoded again.
    void ReleasePixels() const;

private:
    Texture(std::string name, Vec2i size, TextureOptions options);
    size_t IndexOf(int x, int y) const { return static_cast<size_t>(y) * Width() + x; }
    void MarkChanged(int firstRow, int endRow);
    /// Whether the block fits; it is written unless it is empty.
    bool WriteBlock(int x, int y, int width, int height, std::span<const Color32> pixels);
    void CopyRows(const Bitmap& bitmap) const;
    ZeroedBuffer<Color32> BlankPixels() const;
    /// Takes the pixels that are being decoded, or decodes them again if they were released.
    void Restore() const;

    std::string _name;
    Vec2i _size;
    TextureOptions _options;
    bool _isTarget = false;
    std::optional<Vec2i> _plainTexel;
    mutable ZeroedBuffer<Color32> _pixels;
    /// The page record that the pixels came from, while they are still what it holds.
    mutable std::shared_ptr<const std::string> _record;
    /// The record's pixels, while they are decoded on another thread.
    mutable std::future<ZeroedBuffer<Color32>> _decoding;
    mutable RowRange _changed;
    uint64_t _overwrites = 0;
    mutable bool _blankOutsideChanges = false;
};

}  // namespace cinder
