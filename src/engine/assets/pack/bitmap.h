#pragma once

#include <cstdint>
#include <optional>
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

/// Decodes a PNG or JPEG file. Gives nothing for other or damaged bytes, and for a picture with a side above
/// `maxSide`, which is checked before any pixel is allocated.
std::optional<Bitmap> DecodeBitmap(std::string_view file, int maxSide = kMaxBitmapSide);

/// Both throw `std::runtime_error` for an empty bitmap.
std::string EncodePng(const Bitmap& bitmap);
std::string EncodeJpeg(const Bitmap& bitmap, int quality = 85);

}  // namespace cinder
