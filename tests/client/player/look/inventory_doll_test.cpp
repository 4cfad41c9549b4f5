#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/figure/bare_body.h"
#include "client/shell/kit/texture_ui.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/templates/template.h"
#include "engine/ui/graphics/image.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

InventorySlotDto Worn(int32_t slotId, std::string item) {
    return {.slotId = slotId, .itemName = std::move(item), .amount = 1};
}

TEST_F(Play, TheInventorysFigureWearsWhatTheEquipmentSlotsHold) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    InventoryUI& inventory = *InventoryUI::Instance;
    // Sent while the window is closed, as on entering the world.
    inventory.OnFullStateMessage({.equipment = {Worn(0, "Ушанка"), Worn(1, "Куртка")}});
    ASSERT_TRUE(TextureUI::Instance);
    Doll* doll = Doll::Of(*TextureUI::Instance, false);
    ASSERT_TRUE(doll);
    const auto jacket = TcpGameClient::Instatnce->GetItem("Куртка");
    EXPECT_EQ(doll->Figure()[BodyPart::Torso]->GetSprite(), jacket->image_body.Get());
    EXPECT_TRUE(doll->Figure().hat->IsEnabled());

    inventory.ApplySlotState({.slotType = SlotType::Equipment, .slotId = 1});
    EXPECT_EQ(doll->Figure()[BodyPart::Torso]->GetSprite(), BareBody::Current(BodyPart::Torso)) << "taken off";
    EXPECT_TRUE(doll->Figure().hat->IsEnabled()) << "the rest stays on";
}

}  // namespace
}  // namespace cinder
