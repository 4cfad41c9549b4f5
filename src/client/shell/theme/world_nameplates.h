#pragma once

#include "base/ref.h"
#include "base/signal.h"

namespace cinder {

class Canvas;
class Label;

/// The player's size for names drawn in the world. Their capitals are half a unit tall times that factor, whatever
/// the scale of what they hang on.
namespace WorldNameplates {

inline constexpr float kMinScale = 0.65f;
inline constexpr float kMaxScale = 1.4f;

float Scale();
/// The value is clamped; one that is not a finite number counts as 1.
void Set(float value, bool save = true);
void ReloadFromPreferences();
Signal<>& Changed();

/// Enlarges the root of a world canvas by the factor until the last who attached it detaches. Gives that root, or
/// nothing for a canvas that is not in the world.
Ref<Canvas> AttachCanvas(const Canvas* canvas);
void DetachCanvas(const Ref<Canvas>& root);

bool IsWorld(const Label& label);
/// The whole font size at which the label's capitals, as they are rendered, come nearest to the wanted height.
int FontSize(const Label& label);
/// The size by the font's outlines, without regard to pixels.
float ExactFontSize(const Label& label);

}  // namespace WorldNameplates
}  // namespace cinder
