/*
 * Passes a look, or its absence, to one of two dolls of the same UI, chosen by the flag given to
 * Doll::Of; without that doll nothing happens.
 */
#include "client/player/look/menu_look_preview.h"

#include "client/player/view/doll/doll.h"
#include "client/shell/kit/texture_ui.h"

namespace cinder::MenuLookPreview {

void ApplyInventory(const TextureUI& ui, const std::optional<CharacterLook>& look) {
    if (Doll* doll = Doll::Of(ui, false)) doll->SetLook(look);
}

void ApplyProfile(const TextureUI& ui, const std::optional<CharacterLook>& look) {
    if (Doll* doll = Doll::Of(ui, true)) doll->SetLook(look);
}

}  // namespace cinder::MenuLookPreview
