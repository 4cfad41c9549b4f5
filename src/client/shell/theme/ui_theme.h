#pragma once

#include "base/color.h"
#include "base/signal.h"
#include "client/shell/theme/color_rules.h"
#include "engine/assets/asset.h"

namespace cinder {

class Graphic;
class Image;
class Material;

/// The player's hue shift, and the highlight of selected tabs and rows that follows it.
///
/// Bound and flat elements are shifted in their vertices. Other skinned images are found by passes over the screen, and
/// drawn through a shared material.
namespace UiTheme {

const HueShift& Shift();
inline float Hue() {
    return Shift().hue;
}
inline float Sat() {
    return Shift().sat;
}
inline float Val() {
    return Shift().val;
}
inline bool IsDefault() {
    return Shift().IsNeutral();
}

/// The values are clamped.
void Set(float hue, float sat, float val, bool save = true);
void ResetToDefault();
/// Takes the stored shift.
void ReloadFromPreferences();
Signal<>& ColorsChanged();

/// Shows a tab, button or row as selected or normal.
void SetSelected(Graphic& graphic, bool selected, Color selectedColor, Color normalColor);
void Select(Image& image, Color selectedColor);
void ClearSelection(Image& image, Color normalColor);

/// Asks for a pass soon, instead of within a second: for a window that has just opened or been rebuilt.
void RequestScan();
/// The shared material; none when its shader is missing.
Asset<Material> GetMaterial();
/// Takes the shared materials off an image.
void ReleaseSurfaceMaterial(Image& image);

void Boot();
/// Runs a pass if one is due.
void Tick();

}  // namespace UiTheme
}  // namespace cinder
