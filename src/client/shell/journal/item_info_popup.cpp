#include "client/shell/journal/item_info_popup.h"

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/naming.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr Color IconBackColor = colors::kWhite.WithAlpha(0.06f);
constexpr float kStrongestIconBack = 0.55f;

}  // namespace

void ItemInfoPopup::Describe(TypeBuilder<ItemInfoPopup>& type) {
    type.Field("iconBack", &ItemInfoPopup::_iconBack);
    type.Field("icon", &ItemInfoPopup::_icon);
    type.Field("title", &ItemInfoPopup::_title);
    type.Field("body", &ItemInfoPopup::_body);
    type.Method("Close", &ItemInfoPopup::Close);
}

void ItemInfoPopup::Open(const ItemAsset& item, int32_t upgradeLevel, int32_t paintColor) {
    if (!item) return;
    if (Instance) Instance->Close();

    Instance = UiPrefabLibrary::Create<ItemInfoPopup>("ItemInfoPopup");
    Instance->Show(*item, upgradeLevel, paintColor);
}

void ItemInfoPopup::Close() {
    // The shared reference is given up before the owner is destroyed.
    ReleaseInstance(Instance, *this);
    Owner().Destroy();
}

void ItemInfoPopup::Show(const ItemScriptblObjectsOnline& item, int32_t upgradeLevel, int32_t paintColor) {
    const Color tint = InventoryUI::Instance ? InventoryUI::GetRarityColor(item.itemInfo.itemRarity) : IconBackColor;
    // Caps the tint's opacity and never raises it: an alpha of 0.8 becomes 0.55, while the plain
    // back stays at 0.06.
    _iconBack->SetColor(tint.WithAlpha(std::min(tint.a, kStrongestIconBack)));
    // The stats are the inventory's to tell; without it the body is the description as the catalog stores it.
    if (InventoryUI::Instance) {
        // The lambda holds its own copy of the item's info, so it does not depend on `item`
        // outliving this call.
        LocalizedText::Show(*_body,
                            [info = item.itemInfo, upgradeLevel] { return BuildPreviewStatsText(info, upgradeLevel); });
    } else {
        _body->SetText(item.itemInfo.description);
    }
    LocalizedText::Show(*_title, [info = item.itemInfo] { return ItemNaming::GetDisplayName(info); });

    _icon->SetSprite(item.icon.Get());
    // An item without an icon gets its image switched off.
    _icon->SetEnabled(_icon->GetSprite() != nullptr);
    EquipmentPaintVisuals::Apply(_icon.Get(), paintColor);
}

}  // namespace cinder
