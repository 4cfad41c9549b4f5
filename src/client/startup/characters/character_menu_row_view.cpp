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
    if (!_initialized) {
        if (background) _normalColor = background->GetColor();
        _initialized = true;
    }
    if (background) JournalPalette::Apply(*background, selected ? ThemeSelectedColor() : _normalColor);
    if (selectionMark) selectionMark->SetActive(selected);
}

}  // namespace cinder
