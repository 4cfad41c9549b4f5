/*
 * Takes gallery pictures of the storage, backpack and recycler panels by handing ready-made
 * contents straight to their handlers. Each test instantiates the client's root template, opens
 * the online canvas, fills the inventory, opens its panel and then passes contents that carry the
 * same identity the panel was opened with. That order matters, because the panels and the
 * inventory are reached through instances that are dereferenced unchecked.
 */
#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/hud/menu_game_online.h"
#include "engine/templates/template.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/items/backpack.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/items/storage.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

InventorySlotDto Carried(int32_t slotId, std::string item, int32_t amount) {
    return {.slotId = slotId, .itemName = std::move(item), .amount = amount};
}

// The level defaults to zero, so only an upgraded item needs to name it, as the level 3 rifle in
// the storage does.
StorageSlot Entry(std::string item, int32_t amount, int32_t level = 0) {
    return {.item = std::move(item), .amount = amount, .upgradeLevel = level};
}

// Dereferences the inventory's instance, so the canvas has to be open before this is called.
void FillInventory() {
    InventoryUI::Instance->OnFullStateMessage({
        .inventory = {Carried(0, "Бинт", 8), Carried(1, "Тушёнка", 4), Carried(2, "Топор", 1),
                      Carried(3, "Древесина", 24), Carried(4, "Канистра бензина", 2)},
    });
}

TEST_P(Gallery, ItemsStoragePanel) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    FillInventory();
    StoragePanelUI& panel = *StoragePanelUI::Instance;
    panel.Open(7);
    panel.OnStorageStateUpdated(2, true);
    // Twelve default slots, of which four are filled below; the gaps at 3 and 4 and after 5 show
    // how empty places look between full ones.
    std::vector<StorageSlot> slots(12);
    slots[0] = Entry("Автомат «Ветеран»", 1, 3);
    slots[1] = Entry("7.62x51мм", 300);
    slots[2] = Entry("Аптечка", 6);
    slots[5] = Entry("Шестерёнки", 11);
    // The id repeats the 7 given to Open. Pins are slot indexes, so the 1 marks the stack of 300
    // rounds.
    panel.HandleContents({.storageId = 7, .slots = slots, .pinnedSlots = std::vector<int32_t>{1}});
    player.Wait(0.1s);
    Picture();
    // What a pin that went out to the server says.
    MenuGameOnline::Instance->ShowNotification(NoticeText::Of("inventory.sort_lock_on"));
    player.Wait(0.1s);
    Picture("notice");
    player.Click("StorageSheet/Подписать");
    Picture("rename");
}

TEST_P(Gallery, ItemsBackpackPanel) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    FillInventory();
    StoragePanelUI& panel = *StoragePanelUI::Instance;
    panel.OpenBackpack(SlotType::Inventory, 0, 8);
    // Slot type, slot id and slot count repeat the arguments of OpenBackpack. Only three entries
    // are listed for eight slots, so the list is shorter than the backpack it describes.
    panel.HandleBackpackContents({.slotType = SlotType::Inventory,
                                  .slotId = 0,
                                  .slotCount = 8,
                                  .slots = std::vector{Entry("Ушанка", 1), Entry("Бинт", 4), Entry("Хлеб", 2)}});
    player.Wait(0.1s);
    Picture();
}

TEST_P(Gallery, ItemsRecyclerPanel) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    FillInventory();
    RecyclePanelUI& panel = *RecyclePanelUI::Instance;
    panel.Open(3);
    std::vector<StorageSlot> outputs(20);
    // The same item lies in slots 0 and 5, as stacks of 6 and 2, so the picture has a repeated
    // output with empty slots between.
    outputs[0] = Entry("Шестерёнки", 6);
    outputs[1] = Entry("Древесина", 12);
    outputs[5] = Entry("Шестерёнки", 2);
    panel.HandleContents({.recyclerId = 3,
                          .level = 2,
                          .inputs = std::vector{Entry("Переработчик", 2), Entry("Топор", 1)},
                          .outputs = outputs,
                          .fuel = 64,
                          .fuelSlot = Entry("Канистра бензина", 3)});
    player.Wait(2.5s);
    Picture();
}

}  // namespace
}  // namespace cinder
