/*
 * Opens the loot, storage, recycler and warehouse windows in turn and measures where they stand on
 * screens of several shapes. Enter builds the interface for a computer or a phone and places the
 * corpse that the loot window needs. Lay then goes through the windows, resizing the screen for
 * each shape while a window stays open, and compares its edges with the columns of the inventory.
 * Enter has to come first, as the panels are reached through their instances.
 */
#include <functional>
#include <span>
#include <string_view>

#include <gmock/gmock.h>

#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/corpses/corpse_client_registry.h"
#include "client/items/corpses/loot_panel_ui.h"
#include "client/items/inventory/composition_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "engine/platform/platform.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/core/ui_rect.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/items/corpse.h"
#include "shared/protocol/messages/items/storage.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// A screen of a computer or, on its side, of a phone.
struct ScreenShape {
    int width = 0;
    int height = 0;
    bool phone = false;
};

// The proportions run from about 2.37 to 1 (2560x1080) down to 1.25 to 1 (1280x1024).
constexpr ScreenShape kComputers[] = {{2560, 1080}, {1920, 1080}, {1280, 720}, {1024, 768}, {1280, 1024}};
constexpr ScreenShape kPhones[] = {{2400, 1080, true}};

/// A window that opens beside the inventory, and what opens it.
struct SideSheet {
    std::string_view name;
    std::function<void()> open;
    std::function<void()> close;
};

/// A storage and a recycler of a level that shows all their rows, with something in them.
void OpenStorage() {
    StoragePanelUI& panel = *StoragePanelUI::Instance;
    panel.Open(7);
    // The state is given after opening and before the contents; the contents carry the same id 7
    // that was opened.
    panel.OnStorageStateUpdated(2, true);
    std::vector<StorageSlot> slots(12);
    slots[0] = {.item = "Аптечка", .amount = 6};
    panel.HandleContents({.storageId = 7, .slots = slots});
}
void OpenRecycler() {
    RecyclePanelUI& panel = *RecyclePanelUI::Instance;
    panel.Open(3);
    panel.HandleContents({.recyclerId = 3,
                          .level = 2,
                          .inputs = std::vector<StorageSlot>{{.item = "Топор", .amount = 1}},
                          .outputs = std::vector<StorageSlot>(20),
                          .fuel = 64});
}

/// The interface of a location, on a computer or a phone, with a corpse to loot.
class SideSheets : public Play {
protected:
    void Enter(bool phone) {
        // Set before the template is instantiated, so that the interface is built with the right
        // kind of device known.
        Service<Platform>().isMobile = phone;
        Instantiate(TcpGameClient::kRootTemplate);
        RunFrames(2);
        player.Open("CanvasOnline");
        // Id 3 is the one that the loot window opens in Lay.
        CorpseClientRegistry::Instance->Upsert({.id = 3,
                                                .pos = {40, 40},
                                                .npcName = "Волк",
                                                .viewPath = "Prefabs/Трупы/Труп_волка",
                                                .destroyTime = 90,
                                                .loot = std::vector<CorpseLootSlot>{{.item = "Мясо", .amount = 2}}},
                                               10);
    }
    void TearDown() override {
        // The platform flag is put back before the base class takes the rest down.
        Service<Platform>().isMobile = false;
        Play::TearDown();
    }

    Rect Area(std::string_view path) { return player.Find(path).Require<UiRect>().ScreenArea(); }

    /// Opens each window that opens beside the inventory and looks at it on each screen.
    void Lay(std::span<const ScreenShape> shapes);
};

void SideSheets::Lay(std::span<const ScreenShape> shapes) {
    const SideSheet sheets[] = {
        {"LootSheet", [] { LootPanelUI::Instance->Open(3); }, [] { LootPanelUI::Instance->Close(); }},
        {"StorageSheet", OpenStorage, [] { StoragePanelUI::Instance->Close(); }},
        {"RecyclerSheet", OpenRecycler, [] { RecyclePanelUI::Instance->Close(); }},
        {"WarehouseSheet", [] { CompositionUI::instance->sclad_en(); }, [] { CompositionUI::instance->sclad_ex(); }},
    };
    for (const SideSheet& sheet : sheets) {
        sheet.open();
        // The inventory must have opened along with the window, as its columns are the measure. A
        // failed assertion leaves Lay, so the remaining windows are not looked at.
        ASSERT_TRUE(InventoryUI::Instance->IsOpen()) << sheet.name;
        for (const ScreenShape& shape : shapes) {
            player.Resize(shape.width, shape.height);
            RunFrames(2);
            const auto where = testing::Message() << sheet.name << " at " << shape.width << "x" << shape.height;
            const Rect inventory = Area("InventoryWindow/Sheet");
            const Rect side = Area(sheet.name);
            // The gap between the two columns is the yardstick. If the equipment ends at 600 and
            // the backpack starts at 620, the gap is 20 and the side window must end at 600 too,
            // in the place of the equipment.
            const float columnsApart = Area("BackpackColumn").x - Area("EquipmentColumn").Right();
            EXPECT_NEAR(Area("BackpackColumn").x - side.Right(), columnsApart, 0.01f) << where;
            // The left edge may reach past the inventory by less than one gap.
            EXPECT_GT(side.x, inventory.x - columnsApart) << where << ": it covers the equipment, not the world";
            EXPECT_NEAR(side.y, inventory.y, 0.01f) << where;
            EXPECT_NEAR(side.height, inventory.height, 0.01f) << where;
            const Rect screen{0, 0, float(shape.width), float(shape.height)};
            for (const Rect& area : {inventory, side}) {
                // Cutting a rectangle to the screen leaves it unchanged only if it lies wholly
                // inside.
                EXPECT_EQ(area.Intersection(screen), area) << where << " leaves the screen";
            }
        }
        // Closed before the next one opens, so that two side windows never share the place.
        sheet.close();
        RunFrames(1);
    }
}

TEST_F(SideSheets, StandBesideTheBackpackOnComputerScreensOfEveryShape) {
    Enter(false);
    Lay(kComputers);
}

TEST_F(SideSheets, StandBesideTheBackpackOnAPhoneOnItsSideWhoseButtonsAreTaller) {
    Enter(true);
    Lay(kPhones);
}

}  // namespace
}  // namespace cinder
