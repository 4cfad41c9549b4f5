#pragma once

#include "base/color.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;

/// One row of the character menu's list, which marks the selected character.
class CharacterMenuRowView final : public Component {
public:
    static void Describe(TypeBuilder<CharacterMenuRowView>& type);

    /// The theme's colour of a selected row.
    static Color ThemeSelectedColor();

    void SetSelected(bool selected);

    Ref<Image> background;
    Ref<Object> selectionMark;
    /// Kept for the template; the theme's colour is drawn instead.
    Color selectedColor = Color::FromRgb(0x764F20);
    /// The background's own colour, taken at the first `SetSelected`.
    Color normalColor;
    bool initialized = false;
};

}  // namespace cinder
