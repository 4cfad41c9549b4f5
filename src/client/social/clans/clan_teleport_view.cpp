/*
 * Prepares the fence's inherited parts once on creation, then redoes the title and the canvas from
 * the item name and owner clan on each applied state.
 */
#include "client/social/clans/clan_teleport_view.h"

#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/social/clans/clan_objects.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void ClanTeleportView::Describe(TypeBuilder<ClanTeleportView>& type) {
    type.Base<FenceView>();
    type.Field("clanNameText", &ClanTeleportView::clanNameText);
    type.Field("hideObjects", &ClanTeleportView::hideObjects);
}

void ClanTeleportView::OnCreate() {
    if (clanNameText) {
        // The clan's name is the server's; no language may write over it.
        if (LocalizedText* localized = clanNameText->Owner().Get<LocalizedText>()) {
            localized->SetEnabled(false);
            localized->Destroy();
        }
    }
    // Tests the object's own active flag, so a canvas whose template was saved switched off is
    // turned on here.
    if (uiCanvas && !uiCanvas->Owner().IsActiveSelf()) uiCanvas->Owner().SetActive(true);
    for (const Ref<Object>& hidden : hideObjects) {
        if (hidden) hidden->SetActive(false);
    }
}

void ClanTeleportView::OnApplied(const FenceState&) {
    const bool flag = ItemName() == ClanObjects::FlagItemName;
    if (canvas) canvas->SetActive(flag);
    if (!clanNameText) return;
    // The localized text is cleared first, so that a language change cannot bring an earlier
    // clan's title back over the empty one.
    if (OwnerClanName().empty()) {
        LocalizedText::Clear(*clanNameText);
        clanNameText->SetText("");
    } else {
        // Made anew in each language from the clan's name, which no authored text may replace.
        LocalizedText::Show(*clanNameText, [flag, clan = OwnerClanName()] {
            // Both captures are copies, so the title can be rebuilt later without reading the view
            // again.
            return L::T(flag ? "clan.tele_flag_title" : "clan.tele_teleport_title", clan);
        });
    }
}

void ClanTeleportView::UpdateDamagedTexture() {
    if (!spriteRenderer || !damagedSprite) return;
    // Stored once, before the base may swap sprites; a later call must not record a damaged sprite
    // as the original.
    if (!originalSprite) originalSprite = spriteRenderer->GetSprite();
    FenceView::UpdateDamagedTexture();
}

}  // namespace cinder
