/*
 * Poses the item windows in fixed states and takes pictures of them. Each test instantiates the
 * client root template and opens CanvasOnline first, because the window singletons are
 * dereferenced without a check right after. State then goes in by calling the message handlers
 * directly, as if a server had sent it, and the simulated player clicks through the result.
 * Feeding the state comes before clicks on slots, since the slots named in the clicks are the ones
 * filled there.
 */
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/equipment/ammo_box_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/paint/equipment_paint_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/progression/reputation/reputation_client.h"
#include "engine/templates/template.h"
#include "shared/catalogs/items/equipment_paint.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/items/storage.h"
#include "shared/protocol/messages/progression/rank_reputation.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

// Builds one slot entry as it arrives in a full state message. The slot id is stated by the caller
// and not taken from the position in the list, so gaps are possible; fields not named here keep
// their defaults.
InventorySlotDto Carried(int32_t slotId, std::string item, int32_t amount, int32_t level = 0) {
    return {.slotId = slotId, .itemName = std::move(item), .amount = amount, .upgradeLevel = level};
}

TEST_P(Gallery, ItemsInventory) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    InventoryUI& window = *InventoryUI::Instance;
    window.OnFullStateMessage({
        .inventory = {Carried(0, "Автомат «Ветеран»", 1, 3),
                      Carried(1, "Топор", 1),
                      Carried(2, "Нож", 1),
                      Carried(3, "Граната", 2),
                      Carried(4, "7.62x51мм", 120),
                      Carried(5, "Рация", 1),
                      Carried(6, "Аптечка", 3),
                      Carried(7, "Бинт", 8),
                      Carried(8, "Спирт", 3),
                      Carried(9, "Тушёнка", 4),
                      Carried(10, "Хлеб", 2),
                      Carried(11, "Мясо", 5),
                      Carried(12, "Рыба", 2),
                      Carried(13, "Мухомор", 7),
                      Carried(14, "Древесина", 24),
                      Carried(15, "Шестерёнки", 11),
                      Carried(16, "Канистра бензина", 1),
                      Carried(17, "Фонарь", 1),
                      Carried(18, "Модоген", 1),
                      Carried(19, "Ключ от сундука", 1),
                      Carried(20, "Папка с документами", 1),
                      Carried(21, "Противогаз", 1),
                      Carried(22, "Пистолет ПМ", 1),
                      Carried(23, "Ягоды", 6)},
        .equipment = {Carried(0, "Ушанка", 1), Carried(1, "Куртка", 1), Carried(2, "Штаны", 1), Carried(3, "Берцы", 1),
                      Carried(4, "АК-47", 1), Carried(5, "Бинт", 5), Carried(6, "Обрез", 1),
                      Carried(10, "Велосипед", 1)},
    });
    // Ends the test here when the registry is absent, before the two calls below dereference it.
    ASSERT_TRUE(PlayerClientRegistry::Instance);
    PlayerClientRegistry::Instance->SetName("Странник");
    PlayerClientRegistry::Instance->SetLevel(12);
    window.buttonInventoryToogle();
    player.Click("InventoryWindow/Slot0");
    Picture();
    player.Click("EquipmentSlots/Quick1");
    Picture("quick-slot");
    // Slot7 holds the stack of 8 bandages from the state above, so there is something to divide.
    // SplitMore is pressed once, so the picture shows the amount one step away from where the
    // panel opened.
    player.Click("InventoryWindow/Slot7").Click("ItemButtons/Split").Click("SplitMore");
    Picture("split");
    // The split panel is closed before another slot is picked. Slot16 holds a single item, unlike
    // the stack of 8 used for the split.
    player.Click("SplitClose").Click("InventoryWindow/Slot16").Click("ItemButtons/Delete");
    Picture("delete-one");
    player.Click("DeleteClose").Click("GearToggle");
    Picture("stats-page");
}

TEST_P(Gallery, ItemsQuickSlots) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    InventoryUI& window = *InventoryUI::Instance;
    // Equipment slots 5, 7 and 8 are filled and 6 is left out, so the picture has an empty place
    // between used ones. The bag itself is not opened in this test.
    window.OnFullStateMessage({
        .inventory = {Carried(0, "Бинт", 8), Carried(1, "Тушёнка", 4)},
        .equipment = {Carried(5, "Бинт", 5), Carried(7, "Тушёнка", 2), Carried(8, "Граната", 1)},
    });
    // Starts the cooldown partway: 2 of 3 seconds remain, so a third is already over. The wait of
    // 0.3 s below is shorter than what remains, which keeps the picture inside the cooldown.
    window.ApplyConsumableCooldownState({.remainingSeconds = 2, .durationSeconds = 3});
    player.Wait(0.3s);
    Picture();
}

TEST_P(Gallery, ItemsWarehouse) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    // The two lists run in parallel: the points at an index belong to the region at the same
    // index. Here the first catalog region gets 2000, and the catalog must not be empty.
    ReputationClient::OnSnapshot({.regionIds = {ReputationCatalog::Regions()[0].Id}, .points = {2000}});
    InventoryUI& window = *InventoryUI::Instance;
    window.OnFullStateMessage({
        .inventory = {Carried(0, "Бинт", 8), Carried(1, "Тушёнка", 4), Carried(2, "Топор", 1)},
        .sklad = {Carried(0, "Древесина", 240), Carried(1, "7.62x51мм", 300), Carried(2, "Аптечка", 6)},
    });
    // The warehouse panel is switched on by hand, because the state message only supplies the
    // contents of its slots.
    window.Owner().Part("WarehousePanel").SetActive(true);
    window.buttonInventoryToogle();
    player.Wait(0.1s);
    Picture();
}

TEST_P(Gallery, ItemsCardButtons) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    InventoryUI& window = *InventoryUI::Instance;
    // Three different cases for the item card: a stack of 2, a single weapon at level 3 and a
    // single companion. Each is selected in turn, with its own picture.
    window.OnFullStateMessage({
        .inventory = {Carried(0, "Граната", 2), Carried(1, "Автомат «Ветеран»", 1, 3), Carried(2, "Волк", 1)},
        .sklad = {Carried(0, "Древесина", 240)},
    });
    window.Owner().Part("WarehousePanel").SetActive(true);
    window.buttonInventoryToogle();
    player.Click("InventoryWindow/Slot0");
    Picture();
    player.Click("InventoryWindow/Slot1");
    Picture("rifle");
    player.Click("InventoryWindow/Slot2");
    Picture("companion");
}

TEST_P(Gallery, ItemsAmmoBox) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    // The panel gets its item definition directly, so no inventory state is fed first. Slot 0 only
    // tells it where the box is said to lie.
    AmmoBoxUI::OpenPanel(SlotType::Inventory, 0, ClientItemsBootstrap::LoadDefs().at(264));
    Picture();
}

TEST_P(Gallery, ItemsUpgrade) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    InventoryUI& window = *InventoryUI::Instance;
    window.OnFullStateMessage({.inventory = {Carried(0, "АК-47", 1, 7), Carried(1, "Модоген", 9)}});
    window.buttonInventoryToogle();
    player.Click("InventoryWindow/Slot0").Click("InventoryWindow/Upgrade");
    // Puts the second inventory entry, the stack of 9, into the upgrade panel without a drag.
    // Slot0 must have been picked and the panel opened by the clicks above.
    window.TryDropOnUpgradePanelSlot(&player.Find("UpgradeMutagenSlot/Slot").Require<SlotCanvas>(),
                                     window.GetSlotListByType(SlotType::Inventory)->at(1));
    // The level matches the 7 of the weapon in slot 0; with 1 failure against a threshold of 3,
    // the counter is shown partly filled.
    window.OnUpgradePityState({.level = 7, .fails = 1, .threshold = 3});
    Picture();
}

TEST_P(Gallery, ItemsPaint) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    InventoryUI& window = *InventoryUI::Instance;
    InventorySlotDto painted = Carried(1, "Пистолет ПМ", 1, 2);
    // The paint travels in the slot's bagContents, so this entry arrives already painted, next to
    // unpainted ones.
    painted.bagContents = EquipmentPaint::Metadata(2);
    window.OnFullStateMessage(
        {.inventory = {Carried(0, "Краска: красная", 2), painted, Carried(2, "Противогаз", 1), Carried(3, "Бинт", 8)},
         .equipment = {Carried(0, "Ушанка", 1), Carried(4, "АК-47", 1, 3)}});
    const ItemAsset can = TcpGameClient::Instatnce->GetItem("Краска: красная");
    // Slot 0 has to be the one where the state above placed the paint can.
    EquipmentPaintUI::OpenPanel(SlotType::Inventory, 0, can->itemInfo);
    EquipmentPaintUI::Instance->Choose(window.GetSlotListByType(SlotType::Inventory)->at(1));
    player.Wait(0.1s);
    Picture();
    // Painted from the open bag: the panel closes and the notice stands over the bag.
    window.buttonInventoryToogle();
    // The result is handed in directly, so a successful paint is shown without a request being
    // answered.
    EquipmentPaintUI::Instance->OnResult({.ok = true});
    player.Wait(0.1s);
    Picture("done");
}

}  // namespace
}  // namespace cinder
