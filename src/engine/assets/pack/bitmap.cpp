#include "engine/assets/pack/bitmap.h"

#include <memory>
#include <stdexcept>

#include <png.h>
#include <turbojpeg.h>

namespace cinder {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG";
constexpr std::string_view kJpegSignature = "\xFF\xD8";

using JpegCodec = std::unique_ptr<void, decltype(&tjDestroy)>;

bool Fits(int64_t width, int64_t height, int maxSide) {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide;
}

std::optional<Bitmap> DecodePng(std::string_view file, int maxSide) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    const std::unique_ptr<png_image, decltype(&png_image_free)> release(&png, png_image_free);
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return std::nullopt;
    if (!Fits(png.width, png.height, maxSide)) return std::nullopt;

    png.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, bitmap.rgba.data(), 0, nullptr)) return std::nullopt;
    return bitmap;
}

std::optional<Bitmap> DecodeJpeg(std::string_view file, int maxSide) {
    const JpegCodec codec(tjInitDecompress(), tjDestroy);
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    int width = 0;
    int height = 0;
    int sampling = 0;
    int colorSpace = 0;
    if (tjDecompressHeader3(codec.get(), bytes, file.size(), &width, &height, &sampling, &colorSpace) != 0 ||
        !Fits(width, height, maxSide)) {
        return std::nullopt;
    }

    Bitmap bitmap(width, height);
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(codec.get(), bytes, file.size(), bitmap.rgba.data(), width, 0, height, TJPF_RGBA, flags) != 0) {
        return std::nullopt;
    }
    return bitmap;
}

}  // namespace

std::optional<Bitmap> DecodeBitmap(std::string_view file, int maxSide) {
    if (file.starts_with(kPngSignature)) return DecodePng(file, maxSide);
    if (file.starts_with(kJpegSignature)) return DecodeJpeg(file, maxSide);
    return std::nullopt;
}

std::string EncodePng(const Bitmap& bitmap) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = bitmap.width;
    png.height = bitmap.height;
    png.format = PNG_FORMAT_RGBA;
    png.flags = PNG_IMAGE_FLAG_FAST;  // Unfiltered rows also suit pixel art best.

    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string file(size, '\0');
    if (bitmap.rgba.empty() ||
        !png_image_write_to_memory(&png, file.data(), &size, 0, bitmap.rgba.data(), 0, nullptr)) {
        throw std::runtime_error("cannot encode a picture as PNG");
    }
    file.resize(size);
    file.shrink_to_fit();
    return file;
}

std::string EncodeJpeg(const Bitmap& bitmap, int quality) {
    const JpegCodec codec(tjInitCompress(), tjDestroy);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int result = tjCompress2(codec.get(), bitmap.rgba.data(), bitmap.width, 0, bitmap.height, TJPF_RGBA, &buffer,
                                   &size, TJSAMP_444, quality, 0);
    const std::unique_ptr<unsigned char, decltype(&tjFree)> release(buffer, tjFree);
    if (result != 0) throw std::runtime_error("cannot encode a picture as JPEG");
    return {reinterpret_cast<const char*>(buffer), size};
}

}  // namespace cinder
