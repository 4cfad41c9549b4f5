/*
 * Fills a tile with an icon, a title and a tint and switches its selection outline, skipping a
 * reference that is not set.
 */
#include "client/maps/prefab_info_ui.h"

#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void PrefabInfoUI::Describe(TypeBuilder<PrefabInfoUI>& type) {
    type.Field("iconImage", &PrefabInfoUI::iconImage);
    type.Field("nameText", &PrefabInfoUI::nameText);
    type.Field("selectedOutline", &PrefabInfoUI::selectedOutline);
}

void PrefabInfoUI::Setup(const Asset<Sprite>& icon, std::optional<std::string_view> title, std::optional<Color> tint) {
    if (Image* image = iconImage.Get()) {
        image->SetSprite(icon);
        image->SetEnabled(icon != nullptr);
        if (tint) image->SetColor(*tint);
    }
    // A missing title clears the text, so a tile that is set up again does not keep its former
    // name.
    if (Label* name = nameText.Get()) name->SetText(title.value_or(""));
    // Selection belongs to the previous content, so it is dropped with it.
    SetSelected(false);
}

void PrefabInfoUI::SetSelected(bool selected) {
    if (Object* outline = selectedOutline.Get()) outline->SetActive(selected);
}

}  // namespace cinder
