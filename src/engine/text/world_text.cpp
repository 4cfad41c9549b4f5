/*
 * Draws a text at an object's place in the world and does the costly work only on demand. `_box`
 * is empty while the layout is out of date, and `_builtAtScale` holds the scale that the quads
 * were built for. Setters reset one or both, and `Arranged` and `Draw` then rebuild what is
 * needed.
 */
#include "engine/text/world_text.h"

#include <cmath>

#include "engine/render/painter.h"
#include "engine/render/pixel_transform.h"
#include "engine/text/text_fields.h"
#include "engine/text/text_quads.h"

namespace cinder {

void WorldText::Describe(TypeBuilder<WorldText>& type) {
    type.Base<Renderer>();
    DescribeText(type);
    type.Field("color", &WorldText::GetColor, &WorldText::SetColor);
    type.Field("characterSize", &WorldText::CharacterSize, &WorldText::SetCharacterSize);
}

void WorldText::SetText(std::string_view text) {
    if (_text == text) return;
    _text = text;
    InvalidateText();
}

void WorldText::SetColor(Color color) {
    if (std::exchange(_color, color) != color) InvalidateMesh();
}

const TextLayout& WorldText::Arranged() const {
    if (!_box) {
        _layout.Shape(_text, _style);
        const float width = _layout.PreferredWidth();
        _box = Vec2(width, _layout.PreferredHeight(width));
        _layout.Arrange(*_box);
    }
    return _layout;
}

Bounds WorldText::LocalBounds() const {
    const float unit = kUnitsPerPoint * _characterSize;
    // `Corner` arranges the text, so `_box` is sure to hold a value only after this call.
    const Vec2 corner = Corner();
    const Rect area = Rect{corner.x, corner.y - _box->y, _box->x, _box->y}.Expanded(_effects.outlineWidth);
    return {Vec3(area.Min() * unit, 0), Vec3(area.Max() * unit, 0)};
}

void WorldText::Draw(Painter& painter) {
    const View view = painter.GetView();
    PixelTransform transform = PixelTransform::Of(Owner().WorldMatrix(), view).WithOriginOnPixel();
    // This comes before `Scale` is read, which must count pixels to a unit of the layout, as the
    // quads are in those units.
    transform.right *= kUnitsPerPoint * _characterSize;
    transform.up *= kUnitsPerPoint * _characterSize;

    if (const float scale = transform.Scale(); !Approximately(scale, _builtAtScale)) {
        _builtAtScale = scale;
        _texture = BuildTextQuads(Arranged(), {Corner(), _color, _effects, scale}, _corners);
        MeshBuilt.Raise(_corners);
    }

    Paint paint = BasePaint();
    paint.texture = _texture.get();
    painter.SetView({.size = view.size});
    painter.DrawQuads(_corners, transform.Matrix(), paint);
    painter.SetView(view);
}

void WorldText::InvalidateText() {
    _box.reset();
    InvalidateMesh();
    BoundsChanged();
}

Vec2 WorldText::Corner() const {
    Arranged();
    // At `Center` a box of 40 by 20 is multiplied by (-0.5, 0.5), so its top left corner lies at
    // (-20, 10) and its middle on the object.
    return *_box * (Vec2(0, 1) - AlignmentPoint(_style.alignment));
}

}  // namespace cinder
