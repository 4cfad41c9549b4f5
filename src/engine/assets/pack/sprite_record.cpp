#include "engine/assets/pack/sprite_record.h"

#include <algorithm>
#include <initializer_list>

#include "engine/assets/pack/record_io.h"

namespace cinder {

std::string PageRecord::Encode() const {
    RecordWriter writer;
    writer(repeats, smooth, EncodePng(bitmap));
    return writer.Take();
}

PageRecord PageRecord::Decode(std::string_view bytes) {
    PageRecord page;
    std::string png;
    RecordReader reader(bytes);
    reader(page.repeats, page.smooth, png);

    auto bitmap = DecodeBitmap(png);
    if (!bitmap) throw PackError("an atlas page holds no readable picture");
    page.bitmap = std::move(*bitmap);
    return page;
}

std::string SpriteRecord::Encode() const {
    return EncodeRecord(*this);
}

SpriteRecord SpriteRecord::Decode(std::string_view bytes) {
    auto sprite = DecodeRecord<SpriteRecord>(bytes);
    const Border& border = sprite.border;
    const auto [least, most] = std::minmax(
        {sprite.x, sprite.y, sprite.width, sprite.height, border.left, border.bottom, border.right, border.top});
    if (least < 0 || most > kMaxBitmapSide || sprite.pixelsPerUnit <= 0) {
        throw PackError("a sprite has an impossible size");
    }
    return sprite;
}

}  // namespace cinder
