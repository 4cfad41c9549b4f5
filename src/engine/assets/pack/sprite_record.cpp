/*
 * Packs atlas pages and sprites into record bytes, and checks those bytes when they are read back.
 * The three page decoders share one reader for the flags and the picture, and differ in what they
 * make of the picture. A sprite is read whole through its Layout, then its numbers are checked
 * before a caller sees it.
 */
#include "engine/assets/pack/sprite_record.h"

#include <algorithm>
#include <initializer_list>

#include "engine/assets/pack/record_io.h"

namespace cinder {

std::string PageRecord::Encode() const {
    RecordWriter writer;
    // ReadPage reads these in the same order. Each flag takes one byte and the picture's count
    // four, so the picture starts at byte 6.
    writer(repeats, smooth, EncodePng(bitmap));
    return writer.Take();
}

namespace {

constexpr const char* kUnreadablePage = "an atlas page holds no readable picture";

/// The header's flags, and a view of the picture inside `bytes`.
std::string_view ReadPage(std::string_view bytes, bool& repeats, bool& smooth) {
    // Read as a view, the picture is not copied, so it is valid only while the caller's bytes are.
    std::string_view picture;
    RecordReader reader(bytes);
    reader(repeats, smooth, picture);
    return picture;
}

}  // namespace

PageRecord PageRecord::Decode(std::string_view bytes) {
    PageRecord page;
    auto bitmap = DecodeBitmap(ReadPage(bytes, page.repeats, page.smooth));
    if (!bitmap) throw PackError(kUnreadablePage);
    page.bitmap = std::move(*bitmap);
    return page;
}

PageRecord::Header PageRecord::DecodeHeader(std::string_view bytes) {
    Header header;
    const auto size = ReadBitmapSize(ReadPage(bytes, header.repeats, header.smooth));
    if (!size) throw PackError(kUnreadablePage);
    header.size = *size;
    return header;
}

void PageRecord::DecodePixelsBottomUp(std::string_view bytes, std::span<uint8_t> rgba) {
    bool repeats = false;
    bool smooth = false;
    if (!DecodeBitmapBottomUp(ReadPage(bytes, repeats, smooth), rgba)) throw PackError(kUnreadablePage);
}

std::string SpriteRecord::Encode() const {
    return EncodeRecord(*this);
}

SpriteRecord SpriteRecord::Decode(std::string_view bytes) {
    auto sprite = DecodeRecord<SpriteRecord>(bytes);
    const Border& border = sprite.border;
    const auto [least, most] = std::minmax(
        {sprite.x, sprite.y, sprite.width, sprite.height, border.left, border.bottom, border.right, border.top});
    // RecordReader has already refused NaN and infinity, so this comparison is enough for
    // pixelsPerUnit. A width or height of 0 passes.
    if (least < 0 || most > kMaxBitmapSide || sprite.pixelsPerUnit <= 0) {
        throw PackError("a sprite has an impossible size");
    }
    int32_t below = 0;
    for (const Area& area : sprite.shown) {
        // Bands may touch but not overlap or go back down: after rows 0 to 4, a band from 4 passes
        // and one from 3 throws.
        if (area.left < 0 || area.left >= area.right || area.right > sprite.width || area.bottom < below ||
            area.bottom >= area.top || area.top > sprite.height) {
            throw PackError("a sprite shows an area outside itself");
        }
        below = area.top;
    }
    return sprite;
}

}  // namespace cinder
