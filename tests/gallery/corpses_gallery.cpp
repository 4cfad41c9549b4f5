#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/corpses/corpse_client_registry.h"
#include "client/items/corpses/loot_panel_ui.h"
#include "client/items/death/death_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/player/downed_ui.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/naming.h"
#include "engine/input/key_code.h"
#include "engine/platform/platform.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "shared/protocol/messages/items/corpse.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/gallery/gallery.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/remains.h"

namespace cinder {
namespace {

TEST_P(Gallery, CorpsesLoot) {
    Instantiate(TcpGameClient::kRootTemplate);
    RunFrames(2);
    player.Open("CanvasOnline");
    InventoryUI::Instance->OnFullStateMessage(
        {.inventory = {{.slotId = 0, .itemName = "Нож", .amount = 1}, {.slotId = 1, .itemName = "Бинт", .amount = 4}}});
    // The corpse has to be in the registry before the panel is opened, and the panel is opened by
    // this same id, 3.
    CorpseClientRegistry::Instance->Upsert({.id = 3,
                                            .pos = {40, 40},
                                            .npcName = "Волк",
                                            .viewPath = "Prefabs/Трупы/Труп_волка",
                                            .destroyTime = 90,
                                            .loot = std::vector<CorpseLootSlot>{{.item = "Мясо", .amount = 2},
                                                                                {.item = "Шкура", .amount = 1},
                                                                                {.item = "Клык", .amount = 1}}},
                                           10);
    LootPanelUI::Instance->Open(3);
    RunFrames(3);
    player.Click("LootSlot1");
    RunFrames(2);
    Picture();
}

TEST_P(Gallery, CorpsesDeath) {
    Instantiate(TcpGameClient::kRootTemplate);
    RunFrames(2);
    player.Open("CanvasOnline");
    // The lost items by their names in the catalog, as a death in a PvP zone lists them.
    DeathUi::Instance->deatch_paneL(
        61, "Раздиратель",
        [] {
            // The list is passed as a function, so the names are looked up when it is called and
            // not when the panel is asked for.
            const auto name = [](const char* key) {
                return ItemNaming::GetDisplayName(ClientItemsBootstrap::GetItemByName(key), key);
            };
            return name("Топор") + '\n' + name("Аптечка");
        },
        "attack.items_lost_pvp");
    // The two pictures are taken on one timeline: 2.2 seconds after the panel is called, and 3
    // seconds later, at about 5.2 seconds.
    RunFor(2200ms);
    Picture("counting");
    RunFor(3s);
    Picture("ready");
}

/// The way of a death in the world: bitten down, dead, back in the camp, and the wolf that bit him searched where it
/// lay.
TEST_P(Gallery, CorpsesDeathJourney) {
    // A fatal failure inside EnterWorld returns only from that function; this wrapper passes it on
    // and ends the test before it acts on a world that was not entered.
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(2s);
    standin::Bite(server, server.Client(), "Волк", 1000);
    // The instance may not exist yet while the bite is on its way, so its presence is tested
    // before it is asked whether it is shown.
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing() && DownedUI::Existing()->IsSelfShown(); }, 3s));
    RunFor(1s);
    Picture("downed");
    ASSERT_TRUE(RunUntil([] { return DeathUi::IsShown(); }, 35s)) << "nobody helps him up";
    RunFor(1s);
    Picture("dead");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 10s));
    player.Click("Respawn");
    // Both halves are needed: the panel has to be gone and the health above zero before the
    // respawned character is pictured.
    ASSERT_TRUE(RunUntil([] { return !DeathUi::IsShown() && PlayerClientRegistry::Instance->Healch() > 0; }, 10s));
    RunFor(2s);
    Picture("respawned");
    // Read after the respawn, because the corpse is laid 0.4 units from where the character now
    // stands, close enough for the interaction below.
    const Vec2 here = Here();
    standin::LeaveCorpse(server, server.Client().character->scene,
                         {.id = 900, .pos = here + Vec2(0.4f, 0), .displayName = "Волк", .alive = false});
    RunFor(1s);
    // The phone run interacts by the button on the screen, the desktop run by the key.
    if (Service<Platform>().isMobile) {
        player.Tap("InteractButton");
    } else {
        player.Press(KeyCode::E);
    }
    ASSERT_TRUE(RunUntil([] { return LootPanelUI::Instance && LootPanelUI::Instance->IsVisible(); }, 4s));
    RunFrames(3);
    Picture("loot");
}

// A defense ends in a death: its result stands over the death panel, whose sheet waits hidden behind it.
TEST_P(Gallery, CorpsesDefense) {
    player.Open("CanvasOnline");
    // No function for lost items is given here, in keeping with the text that says they were kept.
    // The result is called second, so that the death panel is already there for it to cover.
    DeathUi::Instance->deatch_paneL(2, "Волк", nullptr, "attack.items_kept_safe");
    DeathUi::Instance->DeatchPanelOborona(12400, 3150, 12, 0);
    RunFrames(2);
    Picture();
}

}  // namespace
}  // namespace cinder
