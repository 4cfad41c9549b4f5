#include <functional>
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
#include "shared/protocol/messages/items/corpse.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// A screen of a computer or, on its side, of a phone.
struct ScreenShape {
    int width = 0;
    int height = 0;
    bool phone = false;
};

constexpr ScreenShape kShapes[] = {
    {2560, 1080}, {2400, 1080, true}, {1920, 1080}, {1280, 720}, {1024, 768}, {1280, 1024},
};

/// A window that opens beside the inventory, and what opens it.
struct SideSheet {
    std::string_view name;
    std::function<void()> open;
    std::function<void()> close;
};

/// The interface of a location with the inventory open.
class SideSheets : public Play {
protected:
    void SetUp() override {
        Instantiate(TcpGameClient::kRootTemplate);
        RunFrames(2);
        player.Open("CanvasOnline");
        CorpseClientRegistry::Instance->Upsert(
            {.id = 3, .pos = {40, 40}, .npcName = "Волк", .viewPath = "Prefabs/Трупы/Труп_волка", .destroyTime = 90},
            10);
    }
    void TearDown() override {
        Service<Platform>().isMobile = false;
        Play::TearDown();
    }

    Rect Area(std::string_view path) { return player.Find(path).Require<UiRect>().ScreenArea(); }
};

TEST_F(SideSheets, StandBesideTheBackpackAndOnTheScreenWhateverItsShape) {
    const SideSheet sheets[] = {
        {"LootSheet", [] { LootPanelUI::Instance->Open(3); }, [] { LootPanelUI::Instance->Close(); }},
        {"StorageSheet", [] { StoragePanelUI::Instance->Open(7); }, [] { StoragePanelUI::Instance->Close(); }},
        {"RecyclerSheet", [] { RecyclePanelUI::Instance->Open(3); }, [] { RecyclePanelUI::Instance->Close(); }},
        {"WarehouseSheet", [] { CompositionUI::instance->sclad_en(); }, [] { CompositionUI::instance->sclad_ex(); }},
    };
    for (const SideSheet& sheet : sheets) {
        sheet.open();
        ASSERT_TRUE(InventoryUI::Instance->IsOpen()) << sheet.name;
        for (const ScreenShape& shape : kShapes) {
            Service<Platform>().isMobile = shape.phone;
            player.Resize(shape.width, shape.height);
            RunFrames(2);
            const auto where = testing::Message() << sheet.name << " at " << shape.width << "x" << shape.height;
            const Rect inventory = Area("InventoryWindow/Sheet");
            const Rect side = Area(sheet.name);
            const float columnsApart = Area("BackpackColumn").x - Area("EquipmentColumn").Right();
            EXPECT_NEAR(Area("BackpackColumn").x - side.Right(), columnsApart, 0.01f) << where;
            EXPECT_GT(side.x, inventory.x - columnsApart) << where << ": it covers the equipment, not the world";
            EXPECT_NEAR(side.y, inventory.y, 0.01f) << where;
            EXPECT_NEAR(side.height, inventory.height, 0.01f) << where;
            const Rect screen{0, 0, float(shape.width), float(shape.height)};
            for (const Rect& area : {inventory, side}) {
                EXPECT_EQ(area.Intersection(screen), area) << where << " leaves the screen";
            }
        }
        sheet.close();
        RunFrames(1);
    }
}

}  // namespace
}  // namespace cinder
