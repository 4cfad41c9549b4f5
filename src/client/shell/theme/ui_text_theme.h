#pragma once

#include "base/color.h"
#include "base/signal.h"

namespace cinder {

class Graphic;
class Label;
class Object;

/// The player's option of one colour for all text on the screen. Text in the world keeps its own.
namespace UiTextTheme {

inline constexpr float kMinVal = 0.15f;

bool Enabled();
Hsv SelectedHsv();
inline float Hue() {
    return SelectedHsv().h;
}
inline float Sat() {
    return SelectedHsv().s;
}
inline float Val() {
    return SelectedHsv().v;
}
inline Color SelectedColor() {
    return Color::FromHsv(SelectedHsv());
}

/// Turns the option on. The values are clamped.
void Set(float hue, float sat, float val, bool save = true);
/// Turns it off, and gives every label its own colour back.
void ResetToDefault();
/// Takes the stored option.
void ReloadFromPreferences();
Signal<>& Changed();

bool IsScreenText(const Label& label);
/// Whether the option is on and reaches this label.
inline bool Overrides(const Label& label) {
    return Enabled() && IsScreenText(label);
}
/// Recolours the graphic if it is such a label.
void ApplyActive(Graphic& graphic);
/// The same for a window that has just been built, so that it need not wait for the next pass.
void ApplyToWindow(const Object& window);

/// Runs a pass over the screen if one is due.
void Tick();

}  // namespace UiTextTheme
}  // namespace cinder
