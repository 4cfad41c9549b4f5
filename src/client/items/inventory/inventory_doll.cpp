#include "client/items/inventory/inventory_doll.h"

#include <optional>
#include <span>

#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/figure/bare_body.h"
#include "client/player/view/figure/figure_parts.h"
#include "client/player/view/player_view.h"
#include "client/shell/kit/texture_ui.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/characters/character_look.h"
#include "shared/catalogs/items/equipment_paint.h"

namespace cinder {
namespace {

/// The second weapon's equipment slot, which the figure carries on its back.
constexpr int kSpareWeaponSlotId = 6;

/// Gives the figure's worn pieces the paint of the slots they come from; bare skin stays as it is.
void PaintDoll(Doll& doll, const std::vector<SlotCanvas*>& equipment) {
    const auto paintOf = [&](int slotId) {
        const SlotCanvas* worn = slotId < std::ssize(equipment) ? equipment[slotId] : nullptr;
        return worn && worn->item() ? EquipmentPaint::GetId(worn->bagContents) : 0;
    };
    const FigureParts<Image>& figure = doll.Figure();
    const auto paintWorn = [&](std::span<const BodyPart> parts, int slotId) {
        for (const BodyPart part : parts) {
            Image* image = figure[part];
            if (!image) continue;
            const bool bare = image->GetSprite() == BareBody::Current(part);
            EquipmentPaintVisuals::Apply(image, bare ? 0 : paintOf(slotId));
        }
    };
    EquipmentPaintVisuals::Apply(figure.hat.Get(), paintOf(0));
    paintWorn(kTorsoParts, 1);
    paintWorn(kLegParts, 2);
    paintWorn(kBootParts, 3);
    EquipmentPaintVisuals::Apply(figure.weapon.Get(), paintOf(InventoryUI::WeaponEquipSlotId));
    EquipmentPaintVisuals::Apply(figure.secondWeapon.Get(), paintOf(kSpareWeaponSlotId));
}

}  // namespace

void DressInventoryDoll(const std::vector<SlotCanvas*>& equipment) {
    const PlayerView* local = PlayerClientRegistry::LocalPlayerView();
    DressInventoryDoll(equipment, local ? local->Look() : nullptr);
}

void DressInventoryDoll(const std::vector<SlotCanvas*>& equipment, const CharacterLook* look) {
    Doll* doll = TextureUI::Instance ? Doll::Of(*TextureUI::Instance, false) : nullptr;
    if (!doll) return;
    const auto held = [&](int slotId) -> ItemAsset {
        if (slotId >= std::ssize(equipment) || !equipment[slotId]) return nullptr;
        return equipment[slotId]->item();
    };
    doll->SetHead(held(0));
    doll->SetBody(held(1));
    doll->SetLegs(held(2));
    doll->SetBoots(held(3));
    doll->SetWeapon(held(InventoryUI::WeaponEquipSlotId));
    doll->SetSecondWeapon(held(kSpareWeaponSlotId));
    doll->SetLook(look ? std::optional(*look) : std::nullopt);
    PaintDoll(*doll, equipment);
}

}  // namespace cinder
