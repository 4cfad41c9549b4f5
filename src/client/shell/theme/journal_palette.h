#pragma once

#include "base/color.h"

namespace cinder {

class Image;
class Label;

/// The theme's colours for code that fills windows: opaque, and without the player's hue shift.
namespace JournalPalette {

Color Window();
Color Inset();
Color Row();
Color Button();
Color Selected();
Color Accent();
Color Title();
Color Text();
Color Muted();
Color Line();
Color Disabled();
Color Success();
Color Danger();
Color Ink();
Color DangerText();
Color SuccessText();

constexpr Color Alpha(Color color, float alpha) {
    return color.WithAlpha(alpha);
}

/// The colour of text on this background: ink on a light, warm one.
Color Caption(Color background);
/// Whether this is the colour of a surface role, whatever its alpha.
bool IsSurface(Color color);

/// Colours an image, and lets the hue shift reach it if it is a flat surface.
void Apply(Image& image, Color color);
/// Colours a label for its background, unless the player chose a colour for all text.
void LabelOn(Label& label, Color background);

}  // namespace JournalPalette
}  // namespace cinder
