/*
 * Turns a `material` recipe into a way to colour points on a solid. The constructor reads and
 * checks the options once; PaintAt then works from the stored fields and its arguments alone.
 * Light is counted in tones throughout: the grain and the tiles each add to the point's own light,
 * and the sum picks a tone on the base paint's ramp. Stains come last, and replace the pixel
 * wherever their noise lets them through.
 */
#include "tools/bake/art/material.h"

#include <algorithm>
#include <string_view>

#include "base/text.h"
#include "tools/bake/art/value_noise.h"

namespace cinder::bake {

Material::Material(const Statement& recipe, const PaintBox& paints)
    : _paint(paints.Option(recipe, "paint", {})),
      _tile(glm::max(recipe.Pair("tile", {}), 0.0f)),
      _stagger(recipe.Number("stagger", 0)),
      _joint(recipe.Number("joint", -1)),
      _jitter(recipe.Number("jitter", 0)),
      _grain(ReadGrain(recipe)) {
    recipe.AllowOptions({"paint", "tile", "stagger", "joint", "jitter", "grain", "stain", "plaster"});
    // Plaster is read before stains, so a stain lies over plaster where both cover a texel,
    // whatever their order in the recipe.
    for (const std::string_view option : {"plaster", "stain"}) {
        const std::vector<std::string> values = recipe.List(option);
        if (values.size() % 3 != 0) recipe.Fail("{} takes a paint, a size and a cover", option);
        for (size_t at = 0; at < values.size(); at += 3) {
            // PaintAt divides by the size, hence the least size of 1.
            _stains.push_back({paints.Read(values[at], recipe), std::max(recipe.ToNumber(values[at + 1]), 1.0f),
                               recipe.ToNumber(values[at + 2]), option == "plaster"});
        }
    }
}

Pixel Material::PaintAt(const SurfacePoint& point, int seed) const {
    // Patterns are laid along the model's axes, one texel to a pixel of the screen.
    const bool top = point.normal.z > 0.97f;
    const bool facesY = std::abs(point.normal.y) >= std::abs(point.normal.x);
    const Vec2i texel(FloorToInt(top || facesY ? point.position.x : point.position.y),
                      FloorToInt(top ? point.position.y : point.position.z));

    const float light = GrainedLight(point, texel, seed);
    const float tiles = TileLight(texel, seed);
    Pixel pixel = _paint.Shifted(light + tiles);
    // `layer` advances before the `continue`, so a stain's noise depends on its place in the list,
    // not on whether earlier ones covered this texel.
    for (int layer = 0; const Stain& stain : _stains) {
        const Vec2 at = Vec2(texel) / stain.size + Vec2(facesY ? 10 : 7, 3);
        const float depth = stain.cover - LayeredNoise(at, seed * 7 + 5 * layer++) -
                            (CellNoise(FloorDivide(texel.x, 2), FloorDivide(texel.y, 3)) - 0.5f) * 0.05f;
        if (depth <= 0) continue;
        // Plaster drops the tile light and has a rim 0.9 tones darker. A stain keeps 80% of it, so
        // joints still show through.
        if (stain.hidesTiles) {
            const float streaks = (SmoothNoise(Vec2(texel) / Vec2(2, 14)) - 0.5f) * 0.7f;
            pixel = stain.paint.Shifted(light + streaks - (depth < 0.025f ? 0.9f : 0));
        } else {
            pixel = stain.paint.Shifted(light + tiles * 0.8f + (depth < 0.06f ? 0.4f : -0.3f));
        }
    }
    return pixel;
}

Material::Grain Material::ReadGrain(const Statement& recipe) {
    // In the order of `Grain`.
    constexpr std::string_view kNames[] = {"none", "rows",  "streaks", "mottle", "panels",
                                           "log",  "glass", "glow",    "hazard"};
    const auto* found = std::ranges::find(kNames, recipe.Text("grain", "none"));
    if (found == std::end(kNames)) recipe.Fail("grain must be one of: {}", Join(kNames, " "));
    // The index becomes the enumerator, so both lists must keep one order: "log" at 5 is
    // Grain::Log.
    return static_cast<Grain>(found - kNames);
}

float Material::GrainedLight(const SurfacePoint& point, Vec2i texel, int seed) const {
    const auto noise = [&](Vec2 size) { return SmoothNoise(Vec2(texel) / size, point.piece) - 0.5f; };
    const float light = point.light;
    switch (_grain) {
        case Grain::None: return light;
        case Grain::Rows: return light + noise({11, 1.1f}) * 1.1f;
        case Grain::Streaks: return light + noise({1.2f, 10}) * 0.9f;
        case Grain::Mottle: return light + (LayeredNoise(Vec2(texel) / 6.0f, point.piece) - 0.5f) * 1.5f;
        case Grain::Panels: {
            // The sheet height comes from `_tile.y`; without tiles that is 0, and the floor of 1
            // avoids dividing by it.
            const float sheet = CellNoise(FloorDivide(texel.x, 16), FloorDivide(texel.y, std::max(_tile.y, 1)), seed);
            return light + (sheet - 0.5f) * 1.3f + (FloorModulo(texel.x, 4) == 1 ? 0.6f : 0);
        }
        case Grain::Log: {
            const float bark = light + noise({11, 1.1f}) * 1.1f + (CellNoise(point.piece, 3) - 0.5f) * 0.7f;
            // `endRadius` is set only on a cylinder's flat end, which gets three rings in place of
            // full bark.
            if (!point.endRadius) return bark;
            return bark * 0.45f + (*point.endRadius < 0.3f ? 1.2f : *point.endRadius < 0.75f ? 2.2f : 0.7f);
        }
        case Grain::Glass: return light * 0.3f + (FloorModulo(texel.x * 3 / 2 - texel.y, 13) < 3 ? 1.6f : 0);
        case Grain::Glow: return FloorModulo(texel.y, 22) < 9 ? -1 : 0;
        case Grain::Hazard: return light - (FloorModulo(texel.x + texel.y, 16) < 8 ? 3.3f : 0);
    }
    return light;
}

float Material::TileLight(Vec2i texel, int seed) const {
    if (_tile.x == 0 || _tile.y == 0) return 0;
    const int row = FloorDivide(texel.y, _tile.y);
    // With tiles 8 wide and a stagger of 0.5, row 1 shifts by 4 texels and row 2 by 8, which lines
    // up with row 0 again.
    const int along = texel.x + FloorToInt(row * _stagger * _tile.x);
    if (along % _tile.x == 0 || texel.y % _tile.y == 0) return _joint;
    return (CellNoise(FloorDivide(along, _tile.x), row, seed) - 0.5f) * _jitter;
}

}  // namespace cinder::bake
