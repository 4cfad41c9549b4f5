#include <algorithm>

#include "base/text.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/items/containers/corpse_slot_ui.h"
#include "client/items/containers/storage_client_registry.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/containers/storage_view.h"
#include "client/items/corpses/bush_view.h"
#include "client/items/corpses/corpse_client_registry.h"
#include "client/items/corpses/corpse_view.h"
#include "client/items/corpses/loot_panel_ui.h"
#include "client/items/death/death_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/paint/equipment_paint_ui.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/tcp_game_client.h"
#include "client/player/downed_ui.h"
#include "client/player/input/player_input_client.h"
#include "client/player/look/character_parts.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/camera/main_camera.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/texture_ui.h"
#include "client/shell/settings/keys/key_bindings.h"
#include "client/startup/loading/scene_loader.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/light.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/equipment_paint.h"
#include "shared/protocol/messages/items/corpse.h"
#include "shared/protocol/messages/player/combat.h"
#include "tests/play/journey_play.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/party.h"
#include "tools/standin/features/remains.h"
#include "tools/standin/features/weather_state.h"

namespace cinder {
namespace {

/// A point of the screen where the world shows, away from the HUD.
constexpr Vec2 kWorld{900, 330};

/// A newcomer's first evening, played through the screen as a person would.
class Journey : public JourneyPlay {
protected:
    void Shoot(Seconds span) {
        player.MouseDown(kWorld, MouseButton::Right);
        RunFor(span);
        player.MouseUp(MouseButton::Right);
        RunFrames(3);
    }
    /// The server moves him a step beside a living wolf, where the ground lets him stand.
    void StandBeside(const Ref<NpcView>& wolf) {
        ASSERT_TRUE(wolf);
        const int32_t scene = server.Client().character->scene;
        const std::optional<Vec2> at = standin::LivingCreatureAt(server, scene, wolf->Id());
        ASSERT_TRUE(at);
        const Vec2 beside = standin::StandableBeside(server, scene, *at, 0.8f);
        server.MoveTo(server.Client(), scene, beside);
        ASSERT_TRUE(RunUntil([&] { return InTheWorld() && Distance(Here(), beside) < 0.3f; }, 10s));
    }
    void ClickInTheWorld(const Object& object) {
        player.Click(Camera::Main()->WorldToScreen(object.Position2D() + Vec2(0, 0.3f)));
        RunFrames(3);
    }
    bool Enters(const std::string& name) {
        player.Click(name).Click("PlayButton");
        return RunUntil(InTheWorld, 30s);
    }
    /// Walks with the keys until he stands within `near` of `goal`, round what stands in his way: each stride holds
    /// the keys of the one of the eight directions nearest to the way to the point ahead.
    bool WalkTo(Vec2 goal, float near) {
        return JourneyPlay::WalkTo(goal, near, [&](Vec2 towards) { StrideWithKeys(towards); });
    }
    static Asset<Material> PaintOf(const Image* image) { return image ? image->GetMaterial() : nullptr; }

    /// A bush of the camp with berries on it: he walks up to it, searches it, and the berries are in his bag.
    void PicksBerries() {
        BushView* bush = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (bush = BushWithBerries()) != nullptr; }));
        ASSERT_TRUE(WalkTo(bush->Owner().Position2D(), 0.6f));
        player.Press(KeyCode::E);
        EXPECT_TRUE(RunUntil([&] { return player.Sees("Собираем ягоды"); }, 1s));
        // The countdown under his feet reads as large as his level over his head.
        EXPECT_GE(OnTheScreen("Надпись действия").height, OnTheScreen("Уровень").height * 0.9f);
        EXPECT_TRUE(RunUntil([&] { return !bush->HasBerries(); }, 5s));
        player.Press(KeyCode::I).Click(InTheBag("Ягоды"));
        EXPECT_EQ(player.Read("ItemName"), "Ягоды");
        EXPECT_EQ(InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Ягоды"), 5);
        player.Press(KeyCode::Escape);
    }

    /// He puts on the gas mask and paints it with the red can: the slot, the figure in the bag and he himself in the
    /// world wear it red.
    void PaintsHisGasMask() {
        // The server counts the armour he wears as the item cards tell it, and the stats read it: the fur hat, the
        // jacket (with its 10 as body gear), the trousers and the boots give 2 + 14 + 3 + 2, and the gas mask (3)
        // takes the fur hat's place.
        const auto armour = [] { return InventoryUI::Instance->armorInventory->Text(); };
        player.Press(KeyCode::I);
        EXPECT_EQ(armour(), " 21");
        player.Click(InTheBag("Противогаз")).Click("ItemButtons/Equip");
        RunFrames(3);
        EXPECT_TRUE(RunUntil([&] { return armour() == " 22"; }, 2s)) << armour();
        player.Click(InTheBag("Краска: красная")).Click("InventoryWindow/Use");
        ASSERT_TRUE(EquipmentPaintUI::Instance);
        player.Click("EquipmentPaint/Противогаз");
        EXPECT_EQ(player.Read("EquipmentPaint/SelectedName"), "Противогаз");
        player.Click("EquipmentPaint/Apply");
        EXPECT_TRUE(RunUntil([&] { return player.Sees("Предмет покрашен"); }, 3s));
        EXPECT_FALSE(EquipmentPaintUI::Instance);

        const int32_t red = EquipmentPaint::GetId(InventoryUI::Instance->EquipmentSlots()[0]->bagContents);
        ASSERT_TRUE(EquipmentPaint::IsColor(red));
        EXPECT_EQ(PaintOf(InventoryUI::Instance->EquipmentSlots()[0]->IconImage()),
                  EquipmentPaintVisuals::Material(red, true));
        EXPECT_EQ(PaintOf(Doll::Of(*TextureUI::Instance, false)->Figure().hat.Get()),
                  EquipmentPaintVisuals::Material(red, true));
        const SpriteRenderer* hat = LocalPlayer().Figure().hat.Get();
        EXPECT_TRUE(RunUntil([&] { return hat->GetMaterial() == EquipmentPaintVisuals::Material(red, false); }, 2s));
        player.Press(KeyCode::Escape);
    }

    /// In the journal's settings he moves the companion's button up and to the left, and saves; the journal comes back.
    Rect MovesTheCompanionButton() {
        const Rect before = OnTheScreen("CompanionButton");
        player.Press(KeyCode::J).Click("Настройки").Click("CustomizeHud/Открыть");
        EXPECT_TRUE(HudLayoutEditor::IsOpen());
        player.Drag(before.Center(), before.Center() + Vec2(-200, 150));
        // The editor's bar moves out of the way of where the card now stands; he presses Save where it settles.
        RunFor(1s);
        player.Click("HudLayoutEditor/Save");
        EXPECT_FALSE(HudLayoutEditor::IsOpen());
        EXPECT_TRUE(player.Sees("Расположение интерфейса")) << "back on the settings";
        const Rect after = OnTheScreen("CompanionButton");
        EXPECT_NEAR(after.x, before.x - 200, HudLayoutEditor::SnapPx);
        EXPECT_NEAR(after.y, before.y + 150, HudLayoutEditor::SnapPx);
        return after;
    }

    /// Night falls: the clock shows the moon and counts to the morning, and the world grows dark. Then it rains.
    void SeesNightAndRain() {
        const Light& light = *SceneLoader::Instatnce->lightObj->Get<Light>();
        const float day = light.intensity;
        standin::SetGameHour(server, 23);
        EXPECT_TRUE(RunUntil([&] { return player.Read("Clock") == "23:00"; }, 2s));
        EXPECT_EQ(player.Find("ClockIcon").Require<Image>().GetSprite()->Name(), "Moon");
        EXPECT_TRUE(player.Sees("Day in 08:5"));
        EXPECT_TRUE(RunUntil([&] { return light.intensity < day / 2; }, 5s));

        ASSERT_FALSE(MainCamera::Instatnce->Rain->IsActive());
        standin::SetWeather(server, {.raining = true});
        EXPECT_TRUE(RunUntil([] { return MainCamera::Instatnce->Rain->IsActive(); }, 3s));
    }
};

TEST_F(Journey, ANewcomerPlaysHisFirstEveningAndComesBackToTheSameCharacter) {
    RunFrames(2);
    // The terms, and a guest account.
    AcceptTerms();
    ASSERT_TRUE(RunUntil([] { return IsActive("Menu_Online"); }, 30s));
    player.Click("GuestButton").Click("GuestPlay");
    ASSERT_TRUE(RunUntil([] { return IsActive("Menu_Online_1"); }, 30s));
    player.WaitFor("CharacterList");
    EXPECT_TRUE(player.Sees("Создать персонажа (0/3)"));

    // A character of his own, with a bob. Each skin tone's tile is a swatch of the tone.
    player.Click("Лимит персонажей").Click("Кожа");
    const Color swarthy = player.Find("Смуглая/IconBox/Иконка").Require<Image>().GetColor();
    EXPECT_FLOAT_EQ(swarthy.b, CharacterParts::SkinTones()[3].color.b);
    player.Click("Причёска").Click("Каре");
    player.Fill("appearancePanel/NameInput", "Странник").Click("appearancePanel/ConfirmButton");
    EXPECT_EQ(player.Read("CreateConfirm/Question"), "Создать персонажа «Странник»?");
    player.Click("CreateConfirm/Confirm").WaitFor("Персонаж «Странник» создан.");
    player.Click("Information/Ok");
    EXPECT_TRUE(Contains(server.accounts.FindCharacter("Странник")->look, "Каре"));

    // Into the camp: the HUD names him, and the keys walk him.
    // A character made in the menu begins the story, and the tutorial would ask him first.
    Service<Preferences>().SetInt("tutorial_done_Странник", 1);
    ASSERT_TRUE(Enters("Странник"));
    player.WaitFor("Здоровье 130 / 130");  // The fur hat gives 30.
    EXPECT_EQ(player.Read("CardName"), "Странник");
    EXPECT_EQ(player.Read("CardLevel"), "Уровень 1");
    const Vec2 start = Here();
    player.Hold(KeyCode::D, 2s);
    EXPECT_GT(Distance(Here(), start), 1);
    ASSERT_NO_FATAL_FAILURE(PicksBerries());

    // Wolves, with the gun; the reload fills the magazine from the bag.
    ASSERT_TRUE(RunUntil([] { return LiveWolves() > 0; }));
    EXPECT_TRUE(player.Sees("30/30 (120)"));
    PlayerClientRegistry::Instance->SetDistAtak(1000);  // Every wolf of the location within reach.
    // A gun aims only at what it can see, and the forest hides the roaming wolves: the server puts him beside one.
    ASSERT_NO_FATAL_FAILURE(StandBeside(NearestWolf()));
    Shoot(1s);
    EXPECT_FALSE(player.Sees("30/30"));
    player.Click("ReloadButton");
    EXPECT_TRUE(RunUntil([&] { return player.Sees("30/30 ("); }, 3s));
    EXPECT_FALSE(player.Sees("30/30 (120)"));

    // A dead wolf at his feet: the search takes three seconds, then its loot lies beside the bag.
    standin::LeaveCorpse(server, server.Client().character->scene,
                         {.id = 900, .pos = Here() + Vec2(0.4f, 0), .displayName = "Волк", .alive = false});
    int32_t corpse = 0;
    ASSERT_TRUE(RunUntil([&] { return (corpse = CorpseAtHand()) != 0; }));
    player.Press(KeyCode::E);
    ASSERT_TRUE(RunUntil([] { return LootPanelUI::Instance && LootPanelUI::Instance->IsVisible(); }, 3500ms));
    EXPECT_EQ(player.Read("LootOwner"), "Волк");
    // A double click takes the meat, a drag into the bag the hide, and Take all the rest.
    const int meat = InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Мясо");
    const size_t stacks = StacksLeftIn(corpse);
    player.DoubleClick("LootSlots/LootSlot0");
    ASSERT_TRUE(RunUntil([&] { return StacksLeftIn(corpse) == stacks - 1; })) << "the double click took nothing";
    EXPECT_EQ(InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Мясо"), meat + 2);
    player.Drag("LootSlots/LootSlot1", FreeBagSlot());
    ASSERT_TRUE(RunUntil([&] { return StacksLeftIn(corpse) == stacks - 2; })) << "the drag took nothing";
    EXPECT_EQ(InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Шкура"), 1);
    player.Click("Взять всё");
    // His bag has room for all of it: the emptied corpse closes the loot, and the bag with it.
    EXPECT_TRUE(RunUntil([&] { return StacksLeftIn(corpse) == 0 && !InventoryUI::Instance->IsOpen(); }));

    // The camp's chest opens beside the bag.
    StorageView* chest = nullptr;
    ASSERT_TRUE(RunUntil([&] { return StorageClientRegistry::Instance->TryGet(1, chest); }));
    ClickInTheWorld(chest->Owner());
    EXPECT_TRUE(player.Sees("Уровень 1 · ячеек: 8"));
    // The berries go in, an upgrade wants gold that he has not, and a label goes up over the chest.
    player.Drag(InTheBag("Ягоды"), "StorageSlots/Slot5");
    EXPECT_TRUE(
        RunUntil([&] { return InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Ягоды") == 0; }));
    EXPECT_EQ(StoragePanelUI::Instance->Slots().at(5)->ItemId(), "Ягоды");
    player.Click("StorageSheet/UpgradeStorage");
    EXPECT_TRUE(player.Sees("Не хватает золота на улучшение"));
    player.Click("StorageSheet/Подписать").Fill("StorageRename/Input", "Ягоды тут").Press(KeyCode::Return);
    EXPECT_TRUE(RunUntil([&] { return chest->Label() == "Ягоды тут"; }, 3s));
    EXPECT_EQ(player.Read("StorageSheet/Подписать"), "Переименовать");
    // Escape closes the chest first, and the bag with the next press.
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(StoragePanelUI::Instance->IsVisible());
    EXPECT_TRUE(InventoryUI::Instance->IsOpen());
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(InventoryUI::Instance->IsOpen());
    RunFrames(3);
    ASSERT_NO_FATAL_FAILURE(PaintsHisGasMask());

    // The knife from the bag goes into the hand; the server puts him beside a wolf, and the blade wounds it, or the
    // packmate beside it that the blade takes for its target.
    player.Press(KeyCode::I).Click(InTheBag("Нож")).Click("ItemButtons/Equip");
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(RunUntil([&] { return player.Sees("1/1"); }, 3s));
    const Ref<NpcView> wolf = NearestWolf();
    ASSERT_NO_FATAL_FAILURE(StandBeside(wolf));
    std::vector<std::pair<Ref<NpcView>, int32_t>> healths;
    for (NpcView* each : LivingCreaturesButTheBoss()) healths.emplace_back(*each, each->Health());
    // A blade sweeps the creatures within its reach, or swings at none.
    const auto blows = [&] {
        return server.Received<ApplyDamageToTargetRequestMsg>().size() +
               server.Received<ApplyMultiDamageRequestMsg>().size();
    };
    const size_t swings = blows();
    Shoot(2s);
    EXPECT_GT(blows(), swings);
    EXPECT_TRUE(std::ranges::any_of(healths, [](const auto& before) {
        const auto& [each, health] = before;
        return !each || !each->IsAlive() || each->Health() < health;
    })) << "the blade did no harm";
    EXPECT_FALSE(player.Sees("Полный магазин"));

    // Bitten down with the bag open: it closes, so that the panel, which counts down, is in sight; then death, and the
    // respawn in the camp.
    player.Press(KeyCode::I);
    ASSERT_TRUE(InventoryUI::Instance->IsOpen());
    standin::DownPlayer(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing() && DownedUI::Existing()->IsSelfShown(); }, 3s));
    EXPECT_FALSE(InventoryUI::Instance->IsOpen());
    EXPECT_TRUE(player.Sees("Вы ранены. Осталось:"));
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 45s));
    EXPECT_TRUE(player.Sees("Вас убил: Волк"));
    player.Click("Respawn");
    // The HUD tells the health of the respawn before his figure stands in the camp again, and the keys wait for it.
    ASSERT_TRUE(
        RunUntil([&] { return player.Sees("Здоровье 160 / 160") && !player.Finds("Respawn") && Playing(); }, 10s));

    // The journal's settings: the companion's button elsewhere, English, and another key for the reload.
    const Rect companion = MovesTheCompanionButton();
    // The game's log goes to a file that he can send, and the notice says where.
    player.ScrollTo("ExportLogs").Click("ExportLogs");
    EXPECT_TRUE(player.Sees("Журнал игры сохранён в файл"));
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(player.Sees("Журнал игры сохранён в файл"));
    // Escape folds the open list of languages and leaves the journal open.
    player.ScrollTo("Русский").Click("Русский").Press(KeyCode::Escape);
    EXPECT_FALSE(player.Sees("English"));
    EXPECT_TRUE(player.Sees("Язык"));
    player.Click("Русский").Click("English");
    EXPECT_TRUE(player.Sees("Language"));
    EXPECT_EQ(player.Read("CardLevel"), "Level 1");
    player.Click("KeyBindings/Go").ScrollTo("Reload/Key");
    player.Click("Reload/Key").Press(KeyCode::X);
    EXPECT_EQ(KeyBindings::Get(KeyBindings::Action::Reload), KeyCode::X);
    player.Press(KeyCode::Escape).Press(KeyCode::J);
    SeesNightAndRain();

    // The server goes away and comes back: the player stands in the camp again.
    server.MainServer().Stop();
    EXPECT_TRUE(RunUntil([&] { return player.Sees("Restoring the connection…"); }, 5s));
    server.MainServer().Resume();
    ASSERT_TRUE(RunUntil([] { return InTheWorld() && TcpGameClient::Instatnce->CurrentConnectionId() > 0; }, 60s));

    // He quits, and the next start takes him back to the same character.
    session.Restart();
    RunFrames(2);
    player.Click("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    // The list shows him in the red gas mask that he wears in the world.
    player.Click("Странник");
    RunFrames(2);
    Doll* preview = Scenes::FindComponent<Doll>();
    const Asset<Material> mask = preview ? PaintOf(preview->Figure().hat.Get()) : nullptr;
    EXPECT_TRUE(mask && mask->Name().starts_with("EquipmentPaint_")) << "the list's figure wears it unpainted";
    ASSERT_TRUE(Enters("Странник"));
    player.WaitFor("Health 160 / 160");  // The gas mask gives 60, and the game speaks English still.
    EXPECT_EQ(player.Read("CardName"), "Странник");
    EXPECT_EQ(OnTheScreen("CompanionButton"), companion) << "where he put it";
    EXPECT_EQ(KeyBindings::Get(KeyBindings::Action::Reload), KeyCode::X);
}

}  // namespace
}  // namespace cinder
