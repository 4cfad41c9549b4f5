/*
 * Paints one list row as selected or not, with the theme's colour standing in for the background's
 * own colour while it is selected.
 */
#include "client/startup/characters/character_menu_row_view.h"

#include "client/shell/theme/journal_palette.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"

namespace cinder {

void CharacterMenuRowView::Describe(TypeBuilder<CharacterMenuRowView>& type) {
    type.Field("background", &CharacterMenuRowView::background);
    type.Field("selectionMark", &CharacterMenuRowView::selectionMark);
    type.Field("selectedColor", &CharacterMenuRowView::selectedColor);
}

Color CharacterMenuRowView::ThemeSelectedColor() {
    return JournalPalette::Selected();
}

void CharacterMenuRowView::SetSelected(bool selected) {
    // Read before the first repaint: a later read could return the selected colour, and a
    // deselected row would then keep it.
    if (!initialized) {
        if (background) normalColor = background->GetColor();
        initialized = true;
    }
    if (background) JournalPalette::Apply(*background, selected ? ThemeSelectedColor() : normalColor);
    SetShown(selectionMark, selected);
}

}  // namespace cinder
