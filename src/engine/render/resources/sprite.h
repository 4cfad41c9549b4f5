#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/math.h"
#include "base/rect.h"
#include "engine/assets/asset.h"
#include "engine/render/bounds.h"
#include "engine/render/resources/texture.h"

namespace cinder {

/// The edges of a sprite that keep their size when it is sliced or tiled, in pixels.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool operator==(const SpriteBorder&) const = default;
};

struct SpriteLayout {
    /// The point that stands at the object's position, as a fraction of the sprite's size from its lower left corner.
    Vec2 pivot{0.5f};
    float pixelsPerUnit = 100;
    SpriteBorder border{};
};

/// How a world object stands on the ground, in units from its sprite's pivot.
struct SpriteGround {
    /// The convex outline of the ground under it.
    std::vector<Vec2> footprint;
    /// The footprint's near edge, left to right.
    std::vector<Vec2> footLine;
    /// Convex polygons that block walking.
    std::vector<std::vector<Vec2>> colliders;
    /// The key of the sprite of its cast shadow.
    std::string shadow;
    /// What it draws, as rectangles around its opaque pixels band by band, bottom to top.
    std::vector<std::vector<Vec2>> silhouette;
};

/// A named area of a texture with its size in the world. Sprites never change, and are compared by identity.
class Sprite {
public:
    static constexpr EntryKind kKind = EntryKind::Sprite;
    static Asset<Sprite> FromEntry(Entry entry);

    /// The triangles of `Corners()`.
    static constexpr std::array<uint32_t, 6> kTriangles{0, 1, 2, 2, 3, 0};

    /// `area` is in pixels from the texture's lower left corner. `shown`, in pixels from the area's lower left corner,
    /// holds rectangles outside which none of its pixels can show however it is filtered, as where they and all next to
    /// them are wholly transparent; none for the whole area.
    Sprite(std::string name, Asset<Texture> texture, Rect area, SpriteLayout layout = {},
           std::span<const Rect> shown = {});

    /// A sprite of the whole texture, named after it.
    static Asset<Sprite> Create(Asset<Texture> texture, SpriteLayout layout = {});

    const std::string& Name() const { return _name; }
    /// The key of the resource it was loaded from; empty for one made at run time.
    const std::string& Key() const { return _key; }
    const Asset<Texture>& GetTexture() const { return _texture; }
    /// In pixels of the texture.
    const Rect& Area() const { return _area; }
    /// The area in texture coordinates.
    const Rect& Uv() const { return _uv; }
    /// As a fraction of the size.
    Vec2 Pivot() const { return _layout.pivot; }
    /// In pixels of the sprite, from its lower left corner.
    Vec2 PivotPixels() const { return _layout.pivot * Vec2(_area.width, _area.height); }
    float PixelsPerUnit() const { return _layout.pixelsPerUnit; }
    const SpriteBorder& Border() const { return _layout.border; }
    bool HasBorder() const { return _layout.border != SpriteBorder{}; }

    /// In units.
    Vec2 Size() const { return Vec2(_area.width, _area.height) / PixelsPerUnit(); }
    /// In units around the pivot.
    Bounds LocalBounds() const { return {_corners[0].position, _corners[2].position}; }
    /// The sprite's mesh in units around the pivot: lower left, upper left, upper right, lower right.
    const std::array<Vertex, 4>& Corners() const { return _corners; }
    /// Quads in the order of `Corners`, four corners each, that hold every pixel that can show: what draws nothing
    /// where the texture is transparent draws the same picture from them as from `Corners`, on fewer pixels.
    std::span<const Vertex> ShownCorners() const { return _shown.empty() ? std::span(_corners) : std::span(_shown); }
    /// In pixels from the area's lower left corner: the rectangle around all that `ShownCorners` holds, and so around
    /// every pixel that is drawn. The whole area for a sprite that knows no better.
    const Rect& DrawnArea() const { return _drawn; }
    /// Whether each of its pixels is wholly opaque or wholly transparent, as the baker found: false for one made at run
    /// time.
    bool IsOpaqueOrClear() const { return _opaqueOrClear; }
    /// A copy of the sprite's own pixels.
    Bitmap ToBitmap() const;
    /// Empty for a sprite that is no world object, or was made at run time.
    const SpriteGround& Ground() const { return _ground; }

private:
    std::string _name;
    std::string _key;
    Asset<Texture> _texture;
    Rect _area;
    Rect _uv;
    SpriteLayout _layout;
    std::array<Vertex, 4> _corners;
    std::vector<Vertex> _shown;
    Rect _drawn;
    bool _opaqueOrClear = false;
    SpriteGround _ground;
};

}  // namespace cinder
