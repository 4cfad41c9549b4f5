#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/player/player_client_registry.h"
#include "client/startup/loading/token_store.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

TEST_F(Play, InTheWorldTheInventoryShowsWhatTheServerKeepsAndFollowsItsMoves) {
    TokenStore::Save(server.TokenFor("Путник"));
    RunFrames(2);
    player.Click("Agreements/License").Click("Agreements/Privacy").Click("Agreements/Accept");
    player.Click("Путник").Click("PlayButton");
    ASSERT_TRUE(
        RunUntil([] { return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->LocalView(); }, 30s));

    player.Press(KeyCode::I);
    ASSERT_TRUE(player.Sees("Рюкзак"));
    EXPECT_EQ(player.Read("InventoryWindow/Slot4/Count"), "120");
    EXPECT_EQ(player.Read("ArmorRow/Value"), " 11");  // The fur hat, the jacket, the trousers and the boots.

    // The stand-in merges the stacks as the window foresaw, and says so.
    player.Drag("InventoryWindow/Slot22", "InventoryWindow/Slot7");
    RunFrames(3);
    EXPECT_EQ(player.Read("InventoryWindow/Slot7/Count"), "20");
    EXPECT_EQ(player.Read("InventoryWindow/Slot22/Count"), "3");
    const SlotCanvas& quick = *InventoryUI::Instance->GetSlotListByType(SlotType::Equipment)->at(5);
    EXPECT_EQ(quick.IconImage()->GetSprite(), quick.item()->icon.Get());

    player.Press(KeyCode::I);
    EXPECT_FALSE(player.Sees("Рюкзак"));
}

}  // namespace
}  // namespace cinder
