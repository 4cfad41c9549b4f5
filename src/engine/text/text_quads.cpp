#include "engine/text/text_quads.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/service.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

namespace cinder {
namespace {

/// Below this many pixels, spacing looks uneven unless glyphs can stand between pixels.
constexpr float kSmallText = 32;
constexpr float kShiftsPerPixel = 3;

float RoundTo(float value, float step) {
    return std::round(value / step) * step;
}

/// Writes the glyphs of a text once per layer. Sizes are rounded, so that text whose scale is animated reuses glyphs.
class QuadWriter {
public:
    /// Without `corners` it only puts on the page the glyphs that it lacks, at most `newGlyphs` of them.
    QuadWriter(const TextLayout& layout, const TextPaint& paint, GlyphAtlas& atlas, std::vector<Vertex>* corners,
               size_t newGlyphs = 0)
        : _layout(layout),
          _paint(paint),
          _atlas(atlas),
          _corners(corners),
          _newGlyphs(newGlyphs),
          _scale(std::min(paint.pixelsPerUnit, GlyphAtlas::kLargestGlyph / layout.FontSize())),
          _isSmall(layout.FontSize() * _scale < kSmallText),
          _size(RoundTo(layout.FontSize() * _scale, _isSmall ? 0.5f : 1)) {}

    void Write() {
        if (_corners) _corners->clear();
        if (!(_size >= 1)) return;

        const TextEffects& effects = _paint.effects;
        const float outline =
            effects.outlineWidth > 0 ? std::max(RoundTo(effects.outlineWidth * _scale, 0.5f), 1.f) : 0;
        if (effects.shadowOffset != Vec2(0)) {
            const Vec2 offset = effects.shadowOffset * _scale;
            WriteLayer(effects.shadowColor, outline, glm::sign(offset) * glm::max(glm::round(glm::abs(offset)), 1.f));
        }
        if (outline > 0) WriteLayer(effects.outlineColor, outline, Vec2(0));
        WriteLayer(std::nullopt, 0, Vec2(0));
    }

    /// Whether the page held or took every glyph.
    bool Complete() const { return _complete; }

private:
    void WriteLayer(std::optional<Color> effectColor, float outline, Vec2 offset) {
        for (const TextLayout::Glyph& glyph : _layout.Glyphs()) {
            if (glyph.color && glyph.color->a == 0) continue;
            Color color = _paint.color;
            if (glyph.color) color = Color::FromBytes(*glyph.color) * colors::kWhite.WithAlpha(color.a);
            if (effectColor) color = effectColor->WithAlpha(effectColor->a * color.a);
            WriteGlyph(glyph, color.ToBytes(), outline, offset);
        }
    }

    void WriteGlyph(const TextLayout::Glyph& glyph, Color32 color, float outline, Vec2 offset) {
        const Vec2 exact = (_paint.corner + glyph.pen) * _scale;
        const float shifts = _isSmall ? kShiftsPerPixel : 1;
        const float steps = std::round(exact.x * shifts);
        const float column = std::floor(steps / shifts);
        const float shift = (steps - column * shifts) / shifts;

        const GlyphRaster raster{_size, shift, outline};
        if (!_corners) {
            if (_atlas.Holds(*glyph.face, glyph.index, raster)) return;
            if (_newGlyphs == 0) {
                _complete = false;
                return;
            }
            --_newGlyphs;
        }
        const auto [pixels, uv] = _atlas.Find(*glyph.face, glyph.index, raster);
        if (pixels.IsEmpty() || !_corners) return;
        const Vec2 pen = Vec2(column, std::floor(exact.y + 0.5f)) + offset;
        const Vec2 low = (pen + pixels.Min()) / _scale;
        const Vec2 high = (pen + pixels.Max()) / _scale;
        _corners->push_back({{low, 0}, color, uv.Min()});
        _corners->push_back({{low.x, high.y, 0}, color, {uv.x, uv.Top()}});
        _corners->push_back({{high, 0}, color, uv.Max()});
        _corners->push_back({{high.x, low.y, 0}, color, {uv.Right(), uv.y}});
    }

    const TextLayout& _layout;
    const TextPaint& _paint;
    GlyphAtlas& _atlas;
    std::vector<Vertex>* _corners;
    size_t _newGlyphs;
    bool _complete = true;
    float _scale;
    bool _isSmall;
    float _size;
};

}  // namespace

Asset<Texture> BuildTextQuads(const TextLayout& layout, const TextPaint& paint, std::vector<Vertex>& corners) {
    auto& atlas = Service<GlyphAtlas>();
    QuadWriter writer(layout, paint, atlas, &corners);
    const Asset<Texture> page = atlas.Page();
    writer.Write();
    if (atlas.Page() != page) writer.Write();  // The first glyphs went to the page that has since filled up.
    return atlas.Page();
}

bool PrepareTextGlyphs(const TextLayout& layout, const TextPaint& paint, size_t most) {
    auto& atlas = Service<GlyphAtlas>();
    const Asset<Texture> page = atlas.Page();
    QuadWriter writer(layout, paint, atlas, nullptr, most);
    writer.Write();
    // A fresh page that took the place of a full one lacks those that went before.
    return writer.Complete() && atlas.Page() == page;
}

}  // namespace cinder
