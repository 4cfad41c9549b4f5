#pragma once

#include "base/rect.h"

namespace cinder {

/// Room kept free along the sides of a rectangle.
struct Padding {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static constexpr Padding All(float room) { return {room, room, room, room}; }

    /// At the left and the bottom.
    Vec2 Low() const { return {left, bottom}; }
    /// At the right and the top.
    Vec2 High() const { return {right, top}; }
    Vec2 Total() const { return Low() + High(); }
    Rect Inside(const Rect& area) const { return Rect::FromMinMax(area.Min() + Low(), area.Max() - High()); }

    bool operator==(const Padding&) const = default;
};

class Json;
struct FieldContext;
template <class T>
struct FieldCodec;

/// "all", "horizontal vertical" or "left top right bottom".
template <>
struct FieldCodec<Padding> {
    static void Read(const Json& data, Padding& padding, const FieldContext& context);
};

}  // namespace cinder
