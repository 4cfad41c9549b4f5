/*
 * Picks the codec by the number of space-separated parts in the text: exactly two are read as a
 * Vec2, anything else as a Vec4.
 */
#include "engine/ui/core/padding.h"

#include "base/text.h"
#include "engine/scene/types/field_codec.h"

namespace cinder {

void FieldCodec<Padding>::Read(const Json& data, Padding& padding, const FieldContext& context) {
    if (Split(data.AsString().value_or(""), ' ', {.dropEmpty = true}).size() == 2) {
        Vec2 sides;
        ReadField(data, sides, context);
        // "8 4" gives 8 left and right, 4 top and bottom.
        padding = {sides.x, sides.y, sides.x, sides.y};
    } else {
        Vec4 sides;
        ReadField(data, sides, context);
        padding = {sides[0], sides[1], sides[2], sides[3]};
    }
}

}  // namespace cinder
