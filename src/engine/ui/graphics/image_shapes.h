#pragma once

#include "base/color.h"
#include "base/rect.h"

namespace cinder {

class Sprite;
struct UiMesh;

enum class FillMethod { Horizontal, Vertical, Radial };

/// The side at which a fill starts. A bar ignores the sides that lie across it.
enum class FillOrigin { Left, Bottom, Right, Top };

/// Which part of a filled image shows.
struct ImageFill {
    FillMethod method = FillMethod::Horizontal;
    FillOrigin origin = FillOrigin::Left;
    float amount = 1;

    bool operator==(const ImageFill&) const = default;
};

/// How a sprite with a border covers an area.
struct ImageSlicing {
    float unitsPerTexel = 1;
    /// Screen pixels to a unit. Borders are rounded to whole pixels, so that opposite ones are equally thick.
    float pixelsPerUnit = 1;
    bool tiled = false;
    bool fillCenter = true;
};

/// Keeps the corners' size; the edges and the centre stretch, or repeat when tiled.
void AddSlicedShape(UiMesh& mesh, const Rect& area, const Sprite& sprite, Color32 color, const ImageSlicing& slicing);
void AddFilledShape(UiMesh& mesh, const Rect& area, const Rect& uv, Color32 color, const ImageFill& fill);

}  // namespace cinder
