/*
 * Registers the inventory's components with the application and connects incoming messages to the
 * code that applies them. Most routes lead to the inventory window, while the ammo box and paint
 * panels receive their own results. Through these routes the server's state reaches the same
 * fields that the window's local predictions change.
 */
#include "client/items/inventory/install.h"

#include "client/items/equipment/ammo_box_ui.h"
#include "client/items/equipment/ammunition_ui.h"
#include "client/items/inventory/composition_ui.h"
#include "client/items/inventory/inventory_hud_occlusion.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/sklad_pages.h"
#include "client/items/inventory/slots/drag_and_drop_item_online.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/ui_legendary_glow.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/items/paint/equipment_paint_ui.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/message_routes.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/items/storage.h"
#include "shared/protocol/messages/progression/rank_reputation.h"

namespace cinder {

void InstallInventory(Application& app) {
    app.RegisterComponents<InventoryUI, SlotCanvas, DragAndDropItem_Online, WeaponIconPixelGrid, UILegendaryGlow,
                           AmmunitionUI, AmmoBoxUI, SkladPages, CompositionUI, EquipmentPaintBinding, EquipmentPaintUI,
                           InventoryHudOcclusion>();

    // These routes name no message type, so it comes from each handler's parameter. Changing that
    // parameter changes which message the handler receives.
    auto& routes = Service<MessageRoutes>();
    routes.To(InventoryUI::Instance, &InventoryUI::OnFullStateMessage);
    routes.To(InventoryUI::Instance, &InventoryUI::OnSlotStateMessage);
    routes.To(InventoryUI::Instance, &InventoryUI::OnWeaponAmmoDeltaMessage);
    // This state overrides the cooldown the window started by itself: a positive remainder moves
    // its end, and zero or less stops it.
    routes.To(InventoryUI::Instance, &InventoryUI::ApplyConsumableCooldownState);
    routes.To(AmmoBoxUI::Instance, &AmmoBoxUI::OnAmmoBoxOpened);
    routes.To(InventoryUI::Instance, &InventoryUI::OnUpgradePityState);
    routes.ToIfPresent(EquipmentPaintUI::Instance, &EquipmentPaintUI::OnResult);
    // This handler is given without an instance, so its message type is spelled out.
    routes.Add<StorageCraftTotalsMsg>(&InventoryUI::ApplyStorageCraftTotals);
}

}  // namespace cinder
