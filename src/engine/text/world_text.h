#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/signal.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/vertex.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"

namespace cinder {

class Texture;

/// A text that stands among the sprites of the world and needs no canvas. It is sharp at any zoom.
///
/// The style's alignment says which point of the text is at the object's position. Lines break only at line feeds,
/// unless the text is given a width.
class WorldText final : public Renderer {
public:
    /// World units to a unit of the font size, at a character size of 1.
    static constexpr float kUnitsPerPoint = 0.1f;

    static void Describe(TypeBuilder<WorldText>& type);

    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);
    Color GetColor() const { return _color; }
    void SetColor(Color color);

    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style) { Reshape(_style, style); }
    const Asset<Font>& GetFont() const { return _style.font; }
    void SetFont(const Asset<Font>& font) { Reshape(_style.font, font); }
    float FontSize() const { return _style.size; }
    void SetFontSize(float size) { Reshape(_style.size, size); }
    void SetAlignment(Alignment alignment) { Reshape(_style.alignment, alignment); }

    const TextEffects& Effects() const { return _effects; }
    void SetEffects(const TextEffects& effects) { Reshape(_effects, effects); }

    /// Scales the text without changing its layout.
    float CharacterSize() const { return _characterSize; }
    void SetCharacterSize(float size) { Reshape(_characterSize, size); }

    const TextLayout& Arranged() const;

    Bounds LocalBounds() const override;
    void Draw(Painter& painter) override;

    /// Lets others edit the quads each time that they were built; `InvalidateMesh` has them built again.
    Signal<std::span<Vertex>> MeshBuilt;
    void InvalidateMesh() { _builtAtScale = 0; }

private:
    template <class Value>
    void Reshape(Value& member, const Value& value) {
        if (member == value) return;
        member = value;
        InvalidateText();
    }
    void InvalidateText();
    /// The top left corner of the layout's box.
    Vec2 Corner() const;

    std::string _text;
    TextStyle _style{.alignment = Alignment::Center};
    TextEffects _effects;
    Color _color = colors::kWhite;
    float _characterSize = 1;

    mutable TextLayout _layout;
    mutable std::optional<Vec2> _box;
    std::vector<Vertex> _corners;
    Asset<Texture> _texture;
    float _builtAtScale = 0;
};

}  // namespace cinder
