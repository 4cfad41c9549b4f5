/*
 * Computes a sprite's geometry once, in the constructor: texture coordinates, corner vertices and
 * the quads that cover its visible parts. `FromEntry` converts a stored record into the
 * constructor's terms and then fills in the fields that only a loaded sprite has. `Create` covers
 * a whole texture, and `ToBitmap` leaves the copying to the texture.
 */
#include "engine/render/resources/sprite.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/assets/pack/sprite_record.h"
#include "engine/assets/resources.h"

namespace cinder {

Sprite::Sprite(std::string name, Asset<Texture> texture, Rect area, SpriteLayout layout, std::span<const Rect> shown)
    : _name(std::move(name)), _texture(std::move(texture)), _area(area), _layout(layout) {
    // Written as a negated conjunction so that NaN is refused too; these sizes are divisors below.
    if (!_texture || !(area.width > 0 && area.height > 0 && layout.pixelsPerUnit > 0)) {
        throw std::invalid_argument("The sprite " + _name + " needs a texture, an area and a scale");
    }
    const Vec2 textureSize(_texture->Width(), _texture->Height());
    const Vec2 uvMin = Vec2(area.x, area.y) / textureSize;
    const Vec2 uvSize = Vec2(area.width, area.height) / textureSize;
    _uv = {uvMin.x, uvMin.y, uvSize.x, uvSize.y};

    // Maps a fraction of the area to a vertex. With 50 by 100 pixels, 100 pixels a unit and a
    // central pivot, (1, 1) lands at (0.25, 0.5) units.
    const auto corner = [&](Vec2 fraction) {
        return Vertex{.position = Vec3((fraction - Pivot()) * Size(), 0), .uv = uvMin + fraction * uvSize};
    };
    // `kTriangles` and `LocalBounds` rely on this order; the latter takes corners 0 and 2 as its
    // extremes.
    _corners = {corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})};
    const Vec2 size(area.width, area.height);
    _drawn = {0, 0, size.x, size.y};
    if (!shown.empty()) {
        Vec2 low = shown.front().Min();
        Vec2 high = shown.front().Max();
        for (const Rect& part : shown) {
            low = glm::min(low, part.Min());
            high = glm::max(high, part.Max());
        }
        // Clipped to the area, as nothing keeps the given rectangles from reaching past its edges.
        _drawn = Rect::FromMinMax(glm::max(low, Vec2(0)), glm::min(high, size));
    }
    for (const Rect& part : shown) {
        const Vec2 low = part.Min() / size;
        const Vec2 high = part.Max() / size;
        for (const Vec2& fraction : {low, Vec2(low.x, high.y), high, Vec2(high.x, low.y)}) {
            _shown.push_back(corner(fraction));
        }
    }
}

Asset<Sprite> Sprite::FromEntry(Entry entry) {
    SpriteRecord record = SpriteRecord::Decode(entry.bytes);
    const auto page = Resources::Load<Texture>(record.page);
    if (!page) return nullptr;

    const Vec2 size(record.width, record.height);
    // The record counts y from the top of the page, the sprite from the bottom: on a page 256
    // high, y 16 and height 64 give 256 - 16 - 64 = 176.
    const Vec2 corner(record.x, static_cast<float>(page->Height()) - static_cast<float>(record.y) - size.y);
    const Vec4 border(record.border.left, record.border.bottom, record.border.right, record.border.top);
    std::vector<Rect> shown;
    for (const SpriteRecord::Area& area : record.shown) {
        shown.push_back(Rect::FromMinMax(Vec2(area.left, area.bottom), Vec2(area.right, area.top)));
    }
    auto sprite = std::make_shared<Sprite>(
        std::string(KeyName(entry.key)), page, Rect::FromMinMax(corner, corner + size),
        SpriteLayout{record.pivot / size, record.pixelsPerUnit, {border.x, border.y, border.z, border.w}}, shown);
    // Moved only now, since the sprite's name was taken from the key above.
    sprite->_key = std::move(entry.key);
    sprite->_opaqueOrClear = record.opaqueOrClear;
    sprite->_ground = {std::move(record.footprint), std::move(record.footLine), std::move(record.colliders),
                       std::move(record.shadow), std::move(record.silhouette)};
    return sprite;
}

Asset<Sprite> Sprite::Create(Asset<Texture> texture, SpriteLayout layout) {
    if (!texture) {
        return nullptr;
    }
    const Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return std::make_shared<Sprite>(texture->Name(), texture, whole, layout);
}

Bitmap Sprite::ToBitmap() const {
    return _texture->ToBitmap(static_cast<int>(_area.x), static_cast<int>(_area.y), static_cast<int>(_area.width),
                              static_cast<int>(_area.height));
}

}  // namespace cinder
