#include <algorithm>

#include "base/text.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/items/containers/storage_client_registry.h"
#include "client/items/containers/storage_view.h"
#include "client/items/corpses/loot_panel_ui.h"
#include "client/items/death/death_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/player/downed_ui.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/settings/keys/key_bindings.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "shared/protocol/messages/player/combat.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/party.h"
#include "tools/standin/features/remains.h"

namespace cinder {
namespace {

/// A point of the screen where the world shows, away from the HUD.
constexpr Vec2 kWorld{900, 330};

/// A newcomer's first evening, played through the screen as a person would.
class Journey : public Play {
protected:
    static bool IsActive(std::string_view scene) { return Scenes::Active().Name() == scene; }
    static bool InTheWorld() { return PlayerInputClient::Instance() != nullptr; }
    static Vec2 Here() { return PlayerInputClient::Instance()->Owner().Position2D(); }
    static size_t LiveWolves() {
        std::vector<NpcView*> alive;
        if (NpcClientRegistry* npcs = NpcClientRegistry::Instance.Get()) npcs->CollectAliveEnemyViews(&alive);
        return alive.size();
    }
    void Shoot(Seconds span) {
        player.MouseDown(kWorld, MouseButton::Right);
        RunFor(span);
        player.MouseUp(MouseButton::Right);
        RunFrames(3);
    }
    void ClickInTheWorld(const Object& object) {
        player.Click(Camera::Main()->WorldToScreen(object.Position2D() + Vec2(0, 0.3f)));
        RunFrames(3);
    }
    bool Enters(const std::string& name) {
        player.Click(name).Click("PlayButton");
        return RunUntil(InTheWorld, 30s);
    }
};

TEST_F(Journey, ANewcomerPlaysHisFirstEveningAndComesBackToTheSameCharacter) {
    RunFrames(2);
    // The terms, and a guest account.
    player.Click("Agreements/License").Click("Agreements/Privacy").Click("Agreements/Accept");
    ASSERT_TRUE(RunUntil([] { return IsActive("Menu_Online"); }, 30s));
    player.Click("GuestButton").Click("GuestPlay");
    ASSERT_TRUE(RunUntil([] { return IsActive("Menu_Online_1"); }, 30s));
    player.WaitFor("CharacterList");
    EXPECT_TRUE(player.Sees("Создать персонажа (0/3)"));

    // A character of his own, with a bob.
    player.Click("Лимит персонажей").Click("Причёска").Click("Каре");
    player.Fill("appearancePanel/NameInput", "Странник").Click("appearancePanel/ConfirmButton");
    EXPECT_EQ(player.Read("CreateConfirm/Question"), "Создать персонажа «Странник»?");
    player.Click("CreateConfirm/Confirm").WaitFor("Персонаж «Странник» создан.");
    player.Click("Information/Ok");
    EXPECT_TRUE(Contains(server.accounts.FindCharacter("Странник")->look, "Каре"));

    // Into the camp: the HUD names him, and the keys walk him.
    ASSERT_TRUE(Enters("Странник"));
    player.WaitFor("Здоровье 100 / 100");
    EXPECT_EQ(player.Read("CardName"), "Странник");
    EXPECT_EQ(player.Read("CardLevel"), "Уровень 1");
    const Vec2 start = Here();
    player.Hold(KeyCode::D, 2s);
    EXPECT_GT(Distance(Here(), start), 1);

    // Wolves, with the gun and then the blade; the reload fills the magazine from the bag.
    ASSERT_TRUE(RunUntil([] { return LiveWolves() > 0; }));
    EXPECT_TRUE(player.Sees("30/30 (120)"));
    PlayerClientRegistry::Instance->SetDistAtak(1000);  // Every wolf of the location within reach.
    Shoot(1s);
    EXPECT_FALSE(player.Sees("30/30"));
    player.Click("ReloadButton");
    EXPECT_TRUE(RunUntil([&] { return player.Sees("30/30 ("); }, 3s));
    EXPECT_FALSE(player.Sees("30/30 (120)"));
    // The knife from the bag goes into the hand.
    player.Press(KeyCode::I).Click("InventoryWindow/Slot2").Click("ItemButtons/Equip");
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(RunUntil([&] { return player.Sees("1/1"); }, 3s));
    const size_t shots = server.Received<ApplyDamageToTargetRequestMsg>().size();
    Shoot(2s);
    EXPECT_GT(server.Received<ApplyDamageToTargetRequestMsg>().size(), shots);
    EXPECT_FALSE(player.Sees("Полный магазин"));

    // A dead wolf at his feet: the search takes three seconds, then its loot lies beside the bag.
    standin::LeaveCorpse(server, server.Client().character->scene,
                         {.id = 900, .pos = Here() + Vec2(0.4f, 0), .displayName = "Волк", .alive = false});
    RunFor(1s);
    player.Press(KeyCode::E);
    RunFor(3500ms);
    ASSERT_TRUE(LootPanelUI::Instance && LootPanelUI::Instance->IsVisible());
    EXPECT_EQ(player.Read("LootOwner"), "Волк");
    player.Click("Взять всё");
    RunFor(1s);
    player.Press(KeyCode::Escape);
    RunFrames(3);
    EXPECT_FALSE(InventoryUI::Instance->IsOpen());

    // The camp's chest opens beside the bag.
    StorageView* chest = nullptr;
    ASSERT_TRUE(RunUntil([&] { return StorageClientRegistry::Instance->TryGet(1, chest); }));
    ClickInTheWorld(chest->Owner());
    EXPECT_TRUE(player.Sees("Уровень 1 · ячеек: 8"));
    player.Press(KeyCode::Escape);
    RunFrames(3);

    // Bitten down: an open window covers the panel, which counts down; then death, and the respawn in the camp.
    standin::DownPlayer(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing() && DownedUI::Existing()->IsSelfShown(); }, 3s));
    EXPECT_TRUE(player.Sees("Вы ранены. Осталось:"));
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 45s));
    EXPECT_TRUE(player.Sees("Вас убил: Волк"));
    player.Click("Respawn");
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Здоровье 100 / 100") && !player.Finds("Respawn"); }, 10s));

    // The journal's settings: English, and another key for the reload.
    player.Press(KeyCode::J).Click("Настройки").Click("Русский").Click("English");
    EXPECT_TRUE(player.Sees("Language"));
    EXPECT_EQ(player.Read("CardLevel"), "Level 1");
    player.Click("KeyBindings/Go").ScrollTo("Reload/Key");
    player.Click("Reload/Key").Press(KeyCode::X);
    EXPECT_EQ(KeyBindings::Get(KeyBindings::Action::Reload), KeyCode::X);
    player.Press(KeyCode::Escape).Press(KeyCode::J);

    // The server goes away and comes back: the player stands in the camp again.
    server.MainServer().Stop();
    EXPECT_TRUE(RunUntil([&] { return player.Sees("Restoring the connection…"); }, 5s));
    server.MainServer().Resume();
    ASSERT_TRUE(RunUntil([] { return InTheWorld() && TcpGameClient::Instatnce->CurrentConnectionId() > 0; }, 60s));

    // He quits, and the next start takes him back to the same character.
    session.Restart();
    RunFrames(2);
    player.Click("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    ASSERT_TRUE(Enters("Странник"));
    player.WaitFor("Health 100 / 100");
    EXPECT_EQ(player.Read("CardName"), "Странник");
}

}  // namespace
}  // namespace cinder
