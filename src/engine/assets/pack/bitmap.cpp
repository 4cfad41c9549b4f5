/*
 * Converts between RGBA bitmaps and PNG or JPEG files, by libpng's simplified API and TurboJPEG.
 * The first bytes of a file choose the decoder. Decoding has two steps: a Begin function reads the
 * header and checks the size, then a Finish function writes pixels into a buffer that already has
 * that size. This lets the size be read alone, and lets a caller supply the memory. Library state
 * sits in owning pointers, so early returns release it too.
 */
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

// The 64-bit parameters keep libpng's unsigned sizes from turning negative. Zero is refused as
// well.
bool Fits(int64_t width, int64_t height, int maxSide) {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide;
}

size_t ByteCount(BitmapSize size) {
    // The cast comes first so that the product is not computed in int. A picture of 2 by 3 needs
    // 24 bytes.
    return static_cast<size_t>(size.width) * size.height * Bitmap::kChannels;
}

using PngReading = std::unique_ptr<png_image, decltype(&png_image_free)>;

/// Reads the header, and leaves the rest for `FinishPng`.
std::optional<BitmapSize> BeginPng(std::string_view file, png_image& png, int maxSide) {
    // The library demands the version before any other call, and the rest of the struct zeroed,
    // which callers do.
    png.version = PNG_IMAGE_VERSION;
    // The library goes on reading from these bytes in FinishPng, so the file must stay in memory
    // until then.
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return std::nullopt;
    if (!Fits(png.width, png.height, maxSide)) return std::nullopt;
    return BitmapSize{static_cast<int>(png.width), static_cast<int>(png.height)};
}

bool FinishPng(png_image& png, std::span<uint8_t> rgba, bool bottomUp) {
    // Must precede the size check, since PNG_IMAGE_SIZE depends on the format.
    png.format = PNG_FORMAT_RGBA;
    const auto stride = static_cast<png_int_32>(png.width * Bitmap::kChannels);
    // The library gets only a pointer, so the buffer's size is checked first. A negative stride
    // puts the bottom row first: for a width of 100 it is -400.
    return rgba.size() == PNG_IMAGE_SIZE(png) &&
           png_image_finish_read(&png, nullptr, rgba.data(), bottomUp ? -stride : stride, nullptr);
}

std::optional<BitmapSize> BeginJpeg(std::string_view file, const JpegCodec& codec, int maxSide) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    int width = 0;
    int height = 0;
    int sampling = 0;
    int colorSpace = 0;
    if (tjDecompressHeader3(codec.get(), bytes, file.size(), &width, &height, &sampling, &colorSpace) != 0 ||
        !Fits(width, height, maxSide)) {
        return std::nullopt;
    }
    return BitmapSize{width, height};
}

bool FinishJpeg(std::string_view file, const JpegCodec& codec, BitmapSize size, std::span<uint8_t> rgba,
                bool bottomUp) {
    // Stopping on warnings makes cut or damaged data fail instead of giving a partly filled
    // picture. The scan limit bounds the work that a progressive file can cause.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | (bottomUp ? TJFLAG_BOTTOMUP : 0);
    return rgba.size() == ByteCount(size) &&
           tjDecompress2(codec.get(), reinterpret_cast<const unsigned char*>(file.data()), file.size(), rgba.data(),
                         size.width, 0, size.height, TJPF_RGBA, flags) == 0;
}

std::optional<Bitmap> DecodePng(std::string_view file, int maxSide) {
    png_image png{};
    // Declared after the struct, so it is released before the struct goes.
    const PngReading release(&png, png_image_free);
    const auto size = BeginPng(file, png, maxSide);
    if (!size) return std::nullopt;
    Bitmap bitmap(size->width, size->height);
    if (!FinishPng(png, bitmap.rgba, false)) return std::nullopt;
    return bitmap;
}

std::optional<Bitmap> DecodeJpeg(std::string_view file, int maxSide) {
    const JpegCodec codec(tjInitDecompress(), tjDestroy);
    const auto size = BeginJpeg(file, codec, maxSide);
    if (!size) return std::nullopt;
    Bitmap bitmap(size->width, size->height);
    if (!FinishJpeg(file, codec, *size, bitmap.rgba, false)) return std::nullopt;
    return bitmap;
}

}  // namespace

std::optional<Bitmap> DecodeBitmap(std::string_view file, int maxSide) {
    if (file.starts_with(kPngSignature)) return DecodePng(file, maxSide);
    if (file.starts_with(kJpegSignature)) return DecodeJpeg(file, maxSide);
    return std::nullopt;
}

std::optional<BitmapSize> ReadBitmapSize(std::string_view file, int maxSide) {
    if (file.starts_with(kPngSignature)) {
        png_image png{};
        // Reading stops after the header, so the library's state must be freed here.
        const PngReading release(&png, png_image_free);
        return BeginPng(file, png, maxSide);
    }
    if (file.starts_with(kJpegSignature)) return BeginJpeg(file, JpegCodec(tjInitDecompress(), tjDestroy), maxSide);
    return std::nullopt;
}

bool DecodeBitmapBottomUp(std::string_view file, std::span<uint8_t> rgba) {
    if (file.starts_with(kPngSignature)) {
        png_image png{};
        const PngReading release(&png, png_image_free);
        // The header is read again, because FinishPng compares the buffer with the size found
        // there.
        return BeginPng(file, png, kMaxBitmapSide) && FinishPng(png, rgba, true);
    }
    if (file.starts_with(kJpegSignature)) {
        const JpegCodec codec(tjInitDecompress(), tjDestroy);
        const auto size = BeginJpeg(file, codec, kMaxBitmapSide);
        return size && FinishJpeg(file, codec, *size, rgba, true);
    }
    return false;
}

std::string EncodePng(const Bitmap& bitmap) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = bitmap.width;
    png.height = bitmap.height;
    png.format = PNG_FORMAT_RGBA;
    png.flags = PNG_IMAGE_FLAG_FAST;  // Unfiltered rows also suit pixel art best.

    // An upper bound for the file, so one write is enough. The write sets size to the true length,
    // to which the string is then cut.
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
    // Given a null buffer, the library allocates one. JPEG has no alpha, so that channel is lost;
    // 4:4:4 sampling keeps colour at full resolution.
    const int result = tjCompress2(codec.get(), bitmap.rgba.data(), bitmap.width, 0, bitmap.height, TJPF_RGBA, &buffer,
                                   &size, TJSAMP_444, quality, 0);
    // Taken over before the result is checked, so that a failure frees the buffer too.
    const std::unique_ptr<unsigned char, decltype(&tjFree)> release(buffer, tjFree);
    if (result != 0) throw std::runtime_error("cannot encode a picture as JPEG");
    return {reinterpret_cast<const char*>(buffer), size};
}

}  // namespace cinder
