/*
 * Fills an item cell and hides the parts that have nothing to show; authored parts left unset are
 * skipped. Set recolours the backing through ApplyRarityVisual, which also serves images outside a
 * cell. Selection has no flag of its own: the outline's active state is the only record.
 */
#include "client/economy/cases/case_cell.h"

#include "base/format.h"
#include "client/economy/cases/case_rules.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/ui_legendary_glow.h"
#include "client/shell/kit/text/localized_text.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void CaseCell::Describe(TypeBuilder<CaseCell>& type) {
    type.Field("background", &CaseCell::background);
    type.Field("icon", &CaseCell::icon);
    type.Field("amountText", &CaseCell::amountText);
    type.Field("chanceText", &CaseCell::chanceText);
    type.Field("selectedOutline", &CaseCell::selectedOutline);
}

void CaseCell::Set(Asset<Sprite> sprite, int32_t amount, float chance, ItemRarity rarity) {
    ApplyRarity(rarity);
    if (icon) {
        // Tested before the next line moves the sprite away.
        icon->Owner().SetActive(static_cast<bool>(sprite));
        icon->SetSprite(std::move(sprite));
    }
    if (amountText) {
        amountText->Owner().SetActive(amount >= 1);
        amountText->SetText(Format("x{0}", amount));
    }
    if (chanceText) {
        chanceText->Owner().SetActive(chance >= 0);
        if (chance >= 0) LocalizedText::Show(*chanceText, [chance] { return CaseRules::ChanceText(chance); });
    }
}

void CaseCell::SetSelected(bool selected) {
    SetShown(selectedOutline, selected);
}

bool CaseCell::IsSelected() const {
    return selectedOutline && selectedOutline->IsActiveSelf();
}

void CaseCell::ApplyRarity(ItemRarity rarity) {
    if (background) ApplyRarityVisual(*background, rarity);
}

// The glow is added at the first legendary rarity and afterwards only switched on or off, so a
// reused backing does not collect several. Without an InventoryUI instance an ordinary rarity
// leaves the colour as it was.
void CaseCell::ApplyRarityVisual(Image& background, ItemRarity rarity) {
    auto* glow = background.Owner().Get<UILegendaryGlow>();
    if (rarity == ItemRarity::Legendary) {
        background.SetColor(colors::kWhite);
        (glow ? *glow : background.Owner().Add<UILegendaryGlow>()).SetEnabled(true);
        return;
    }
    if (InventoryUI::Instance) background.SetColor(InventoryUI::GetRarityColor(rarity));
    if (glow) glow->SetEnabled(false);
}

}  // namespace cinder
