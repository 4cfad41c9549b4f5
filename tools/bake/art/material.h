#pragma once

#include <optional>
#include <vector>

#include "base/math.h"
#include "tools/bake/art/palette.h"
#include "tools/bake/recipe/statement.h"

namespace cinder::bake {

/// A point on a solid, as a material sees it.
struct SurfacePoint {
    Vec3 position;
    Vec3 normal;
    float light = 0;                 ///< In tones.
    int piece = 0;                   ///< Differs from one primitive to the next.
    std::optional<float> endRadius;  ///< On a cylinder's flat end: 0 at the axis, 1 at the rim.
};

/// How a solid's surface is painted: a colour, a pattern of tiles, a grain, and stains over them.
class Material {
public:
    explicit Material(const Paint& paint) : _paint(paint) {}
    /// From a `material` recipe.
    Material(const Statement& recipe, const PaintBox& paints);

    Pixel PaintAt(const SurfacePoint& point, int seed) const;

private:
    enum class Grain { None, Rows, Streaks, Mottle, Panels, Log, Glass, Glow, Hazard };

    struct Stain {
        Paint paint;
        float size = 1;
        float cover = 0;
        bool hidesTiles = false;
    };

    static Grain ReadGrain(const Statement& recipe);
    float GrainedLight(const SurfacePoint& point, Vec2i texel, int seed) const;
    float TileLight(Vec2i texel, int seed) const;

    Paint _paint;
    Vec2i _tile;  ///< Zero for none.
    float _stagger = 0;
    float _joint = 0;
    float _jitter = 0;
    Grain _grain = Grain::None;
    std::vector<Stain> _stains;
};

}  // namespace cinder::bake
