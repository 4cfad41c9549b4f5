#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cinder {

/// Pixels in memory: 8-bit RGBA with straight alpha, the top row first.
struct Bitmap {
    static constexpr int kChannels = 4;

    Bitmap() = default;
    /// A transparent bitmap.
    Bitmap(int width, int height)
        : width(width), height(height), rgba(static_cast<size_t>(width) * height * kChannels) {}

    /// The four channels of a pixel.
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * kChannels]; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * kChannels]; }

    bool operator==(const Bitmap&) const = default;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

inline constexpr int kMaxBitmapSide = 8192;

struct BitmapSize {
    int width = 0;
    int height = 0;
};

/// Decodes a PNG or JPEG file. Gives nothing for other or damaged bytes, and for a picture with a side above
/// `maxSide`, which is checked before any pixel is allocated.
std::optional<Bitmap> DecodeBitmap(std::string_view file, int maxSide = kMaxBitmapSide);
/// The size of a PNG or JPEG picture from its header alone, with the same checks as `DecodeBitmap`.
std::optional<BitmapSize> ReadBitmapSize(std::string_view file, int maxSide = kMaxBitmapSide);
/// Decodes a picture of the size that `ReadBitmapSize` gives into `rgba`, four bytes a pixel, with the bottom row
/// first. False for other or damaged bytes, or another size.
bool DecodeBitmapBottomUp(std::string_view file, std::span<uint8_t> rgba);

/// Both throw `std::runtime_error` for an empty bitmap.
std::string EncodePng(const Bitmap& bitmap);
std::string EncodeJpeg(const Bitmap& bitmap, int quality = 85);

}  // namespace cinder
