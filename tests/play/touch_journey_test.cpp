// The newcomer's first evening again, on a phone: every step is a finger on the screen, and the screen is a small
// phone's or a large one's.

#include <algorithm>

#include "client/combat/indicators/enemy_edge_indicators.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/warnings/bomber_telegraph.h"
#include "client/items/containers/corpse_slot_ui.h"
#include "client/items/containers/storage_client_registry.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/containers/storage_view.h"
#include "client/items/corpses/bush_view.h"
#include "client/items/corpses/corpse_client_registry.h"
#include "client/items/corpses/corpse_view.h"
#include "client/items/corpses/loot_panel_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/paint/equipment_paint_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/player/downed_ui.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/camera/main_camera.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/settings/settings.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/masks.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/protocol/messages/items/corpse.h"
#include "shared/protocol/messages/player/combat.h"
#include "tests/play/journey_play.h"
#include "tests/support/play/play.h"
#include "tools/drive/sight.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/party.h"
#include "tools/standin/features/remains.h"
#include "tools/standin/features/weather_state.h"

namespace cinder {
namespace {

struct Phone {
    int width;
    int height;
};

void PrintTo(const Phone& screen, std::ostream* out) {
    *out << screen.width << "x" << screen.height;
}

class TouchJourney : public JourneyPlay, public testing::WithParamInterface<Phone> {
protected:
    TouchJourney() { Service<Platform>().isMobile = true; }

    /// Each edge marker of a creature that covers a text over the world, as a turret's name at the screen's edge.
    static std::vector<std::string> MarkersOverNames() {
        std::vector<std::string> faults;
        const auto* markers = Scenes::FindComponent<EnemyEdgeIndicators>();
        if (!markers) return faults;
        for (const Ref<EnemyEdgeIndicatorSlot>& marker : markers->Slots()) {
            if (!marker || !marker->Owner().IsActive()) continue;
            const Rect box = marker->rect->ScreenArea();
            for (const Canvas* canvas : Service<CanvasList>().All()) {
                if (!canvas->IsRoot() || canvas->Mode() != CanvasMode::World || !canvas->IsShown()) continue;
                for (const Label* text : canvas->Owner().FindAllInChildren<Label>()) {
                    if (text->Text().empty() || text->GetColor().a <= 0 || CanvasGroup::AlphaOf(text->Owner()) <= 0)
                        continue;
                    if (box.Overlaps(text->Owner().Require<UiRect>().ScreenArea()))
                        faults.push_back(fmt::format("an edge marker covers \"{}\"", text->Text()));
                }
            }
        }
        return faults;
    }

    /// Each step's screen is judged as a phone's: no label that is cut short or shows a raw key, no two controls within
    /// reach over each other, none too small for a finger, and no edge marker over a name. With JOURNEY_PICTURES set,
    /// each step also leaves a picture under journey/ in the test's folder, numbered in order, so that a person can
    /// look at every screen of the run.
    void Look(std::string_view step) {
        for (const std::string& fault : drive::FindTextFaults()) ADD_FAILURE() << step << ": " << fault;
        for (const std::string& fault : drive::FindOverlaps()) ADD_FAILURE() << step << ": " << fault;
        for (const std::string& fault : drive::FindSmallControls(Control::kFingerSide)) {
            ADD_FAILURE() << step << ": " << fault;
        }
        for (const std::string& fault : MarkersOverNames()) ADD_FAILURE() << step << ": " << fault;
        if (!std::getenv("JOURNEY_PICTURES")) return;
        player.Shot(
            fmt::format("journey/touch@{}x{}/{:02}-{}.png", GetParam().width, GetParam().height, ++_shots, step));
    }

    /// The thumb on the movement stick, pushed towards the screen direction `towards`, held for `span`.
    void Walk(Vec2 towards, Seconds span) {
        const Vec2 centre = OnTheScreen("MovementStick").Center();
        player.Touch(0, centre).Touch(0, centre + Normalized(towards) * 70.f);
        RunFor(span);
        player.Lift(0);
    }
    /// Walks by the stick until he stands within `near` of `goal`, round what stands in his way as the ground leads.
    bool WalkTo(Vec2 goal, float near) {
        return JourneyPlay::WalkTo(goal, near, [&](Vec2 towards) {
            Walk(Camera::Main()->WorldToScreen(towards) - Camera::Main()->WorldToScreen(Here()), 100ms);
        });
    }
    /// The thumb on the fire button, held.
    /// The shots and blows that the server was asked for: a blade sweeps the creatures within its reach, or swings at
    /// none.
    size_t Blows() const {
        return server.Received<ApplyDamageToTargetRequestMsg>().size() +
               server.Received<ApplyMultiDamageRequestMsg>().size();
    }
    void Fire(Seconds span) {
        player.Touch(1, "FireButton");
        RunFor(span);
        player.Lift(1);
        RunFrames(3);
    }
    void TapInTheWorld(const Object& object) {
        player.Tap(Camera::Main()->WorldToScreen(object.Position2D() + Vec2(0, 0.3f)));
        RunFrames(3);
    }
    /// The frame of the selected slot lies whole within the list that shows it.
    static bool ShowsItsWholeFrame(const SlotCanvas& slot) {
        const Rect frame = slot.selectedOutline->Require<UiRect>().ScreenArea();
        const RectMask* list = slot.Owner().FindInParents<RectMask>();
        return slot.selectedOutline->IsActiveSelf() && list &&
               frame.Intersection(list->Owner().Require<UiRect>().ScreenArea()) == frame;
    }

    /// The server moves him `gap` beside a living wolf, where the ground lets him stand.
    void StandBeside(const NpcView& wolf, float gap) {
        const int32_t scene = server.Client().character->scene;
        const std::optional<Vec2> at = standin::LivingCreatureAt(server, scene, wolf.Id());
        ASSERT_TRUE(at);
        const Vec2 beside = standin::StandableBeside(server, scene, *at, gap);
        server.MoveTo(server.Client(), scene, beside);
        ASSERT_TRUE(RunUntil([&] { return InTheWorld() && Distance(Here(), beside) < 0.3f; }, 10s));
    }

    int _shots = 0;
};

TEST_P(TouchJourney, ANewcomerOnAPhonePlaysHisFirstEveningByTouchAlone) {
    player.Resize(GetParam().width, GetParam().height);
    RunFrames(2);
    Look("terms");
    player.Tap("Agreements/License").Tap("Agreements/Privacy").Tap("Agreements/Accept");
    ASSERT_TRUE(RunUntil([] { return IsActive("Menu_Online"); }, 30s));
    Look("sign-in");
    player.Tap("GuestButton");
    Look("guest");
    player.Tap("GuestPlay");
    ASSERT_TRUE(RunUntil([] { return IsActive("Menu_Online_1"); }, 30s));
    player.WaitFor("CharacterList");
    Look("characters");

    player.Tap("Лимит персонажей").Tap("Причёска").Tap("Ирокез").Tap("Борода").Tap("Усы");
    player.Tap("appearancePanel/NameInput").Type("Тапыч");
    Look("new-character");
    player.Tap("appearancePanel/ConfirmButton").Tap("CreateConfirm/Confirm").WaitFor("Персонаж «Тапыч» создан.");
    // A character made in the menu begins the story, and the tutorial would ask him first.
    Service<Preferences>().SetInt("tutorial_done_Тапыч", 1);
    player.Tap("Information/Ok").Tap("Тапыч");
    Look("chosen");
    player.Tap("PlayButton");
    ASSERT_TRUE(RunUntil(Playing, 30s));
    player.WaitFor("Здоровье 130 / 130");
    Look("camp");

    // The wounded stranger beside the entry, of his group, gets up while a thumb holds the prompt.
    standin::GroupWith(server, server.Client(), "Раненый");
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing() && DownedUI::Existing()->IsAllyShown(); }, 5s));
    const Ref<PlayerView> wounded(PlayerView::Find(DownedUI::Existing()->HoldTarget()));
    ASSERT_TRUE(wounded);
    player.Touch(0, "Ally/AllyRevive");
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Поднимаем…"); }, 2s));
    Look("reviving");
    EXPECT_TRUE(RunUntil([&] { return !wounded || !wounded->IsDowned(); }, 5s)) << "the stranger did not get up";
    player.Lift(0);
    RunFrames(3);

    // The stick walks him; the bush's berries come by the action button.
    const Vec2 start = Here();
    Walk({1, 0}, 2s);
    EXPECT_GT(Distance(Here(), start), 1) << "the stick did not walk him";
    BushView* bush = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (bush = BushWithBerries()) != nullptr; }));
    ASSERT_TRUE(WalkTo(bush->Owner().Position2D(), 0.6f));
    Look("bush");
    player.Tap("InteractButton");
    EXPECT_TRUE(RunUntil([&] { return !bush->HasBerries(); }, 5s));
    EXPECT_TRUE(
        RunUntil([] { return InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Ягоды") == 5; }, 3s));

    // Wolves, with the gun and the fire button; the reload button fills the magazine from the bag.
    // The button aims at the nearest creature in sight, so the server puts him right beside one.
    ASSERT_TRUE(RunUntil([] { return LiveWolves() > 0 && !PlayerInputClient::Instance()->isTimerRunning; }));
    EXPECT_TRUE(player.Sees("30/30 (120)"));
    PlayerClientRegistry::Instance->SetDistAtak(1000);
    const Ref<NpcView> prey = NearestWolf();
    ASSERT_TRUE(prey);
    ASSERT_NO_FATAL_FAILURE(StandBeside(*prey, 0.8f));
    Fire(1s);
    Look("fired");
    EXPECT_FALSE(player.Sees("30/30"));
    player.Tap("ReloadButton");
    EXPECT_TRUE(RunUntil([&] { return player.Sees("30/30 ("); }, 3s));

    // A corpse at his feet, searched by the action button.
    standin::LeaveCorpse(server, server.Client().character->scene,
                         {.id = 900, .pos = Here() + Vec2(0.4f, 0), .displayName = "Волк", .alive = false});
    int32_t corpse = 0;
    ASSERT_TRUE(RunUntil([&] { return (corpse = CorpseAtHand()) != 0; }));
    Look("corpse");
    player.Tap("InteractButton");
    ASSERT_TRUE(RunUntil([] { return LootPanelUI::Instance && LootPanelUI::Instance->IsVisible(); }, 3500ms));
    Look("loot");
    EXPECT_EQ(player.Read("LootOwner"), "Волк");
    const size_t stacks = StacksLeftIn(corpse);
    player.Tap("Взять всё");
    // His bag has room for all of it: the emptied corpse closes the loot, and the bag with it.
    ASSERT_TRUE(RunUntil([&] { return StacksLeftIn(corpse) < stacks; })) << "nothing was taken";
    EXPECT_TRUE(RunUntil([&] { return StacksLeftIn(corpse) == 0 && !InventoryUI::Instance->IsOpen(); }));

    // The chest, tapped where it stands once he is back beside it: the wolves live out of the camp.
    StorageView* chest = nullptr;
    ASSERT_TRUE(RunUntil([&] { return StorageClientRegistry::Instance->TryGet(1, chest); }));
    ASSERT_TRUE(WalkTo(chest->Owner().Position2D(), 1.5f)) << "he did not get back to the chest";
    TapInTheWorld(chest->Owner());
    EXPECT_TRUE(player.Sees("Уровень 1 · ячеек: 8"));
    Look("chest");
    // Its last row of cells lies below the edge of the list, and the thumb drags the list up to show it.
    const std::vector<CorpseSlotUI*>& cells = StoragePanelUI::Instance->Slots();
    const auto lastRowShows = [&] {
        const Rect cell = cells.back()->Owner().Require<UiRect>().ScreenArea();
        return cell.Intersection(OnTheScreen("StorageScroll")) == cell;
    };
    EXPECT_FALSE(lastRowShows());
    const Vec2 locked = cells.at(12)->Owner().Require<UiRect>().ScreenArea().Center();
    player.Touch(0, locked).Touch(0, locked + Vec2(0, 150)).Lift(0);
    RunFrames(3);
    EXPECT_TRUE(lastRowShows()) << "the thumb did not scroll the chest's cells";
    // The chest's own close button is the one beside it; the bag's shows again once the chest is closed.
    player.Tap("CloseStorage").Tap("InventoryWindow/Close");
    RunFrames(3);

    // The gas mask on, painted red.
    player.Tap("InventoryButton");
    player.Tap("InventoryWindow/Slot0");
    EXPECT_TRUE(ShowsItsWholeFrame(*InventoryUI::Instance->GetSlotListByType(SlotType::Inventory)->front()));
    // Carried onto a quick slot, the mask goes back to the bag with the reason.
    player.Touch(0, InTheBag("Противогаз")).Touch(0, "InventoryWindow/Quick4").Lift(0);
    EXPECT_TRUE(RunUntil([&] { return player.Sees("В быстрый слот кладут только то, что можно использовать"); }, 2s));
    player.Tap(InTheBag("Противогаз")).Tap("ItemButtons/Equip");
    RunFrames(3);
    player.Tap(InTheBag("Краска: красная")).Tap("InventoryWindow/Use");
    ASSERT_TRUE(EquipmentPaintUI::Instance);
    player.Tap("EquipmentPaint/Противогаз");
    Look("paint");
    player.Tap("EquipmentPaint/Apply");
    EXPECT_TRUE(RunUntil([&] { return player.Sees("Предмет покрашен"); }, 3s));
    Look("painted");

    // The knife in the hand, and a wolf beside him.
    player.Tap(InTheBag("Нож")).Tap("ItemButtons/Equip");
    player.Tap("InventoryWindow/Close");
    EXPECT_TRUE(RunUntil([&] { return player.Sees("1/1"); }, 3s));
    EXPECT_FALSE(player.Finds("ReloadButton")) << "a blade has nothing to reload";
    EXPECT_TRUE(player.Finds("AmmoMobileBlade")) << "the read-out beside the fire button shows no blade";
    const Ref<NpcView> wolf = NearestWolf();
    ASSERT_TRUE(wolf);
    ASSERT_NO_FATAL_FAILURE(StandBeside(*wolf, 0.8f));
    const int32_t health = wolf->Health();
    const size_t swings = Blows();
    Fire(2s);
    Look("blade");
    EXPECT_GT(Blows(), swings);
    EXPECT_TRUE(!wolf || !wolf->IsAlive() || wolf->Health() < health) << "the blade did no harm";

    // Down, dead, and back in the camp.
    standin::DownPlayer(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing() && DownedUI::Existing()->IsSelfShown(); }, 3s));
    Look("downed");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 45s));
    Look("dead");
    player.Tap("Respawn");
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Здоровье 160 / 160") && !player.Finds("Respawn"); }, 10s));

    // The journal's settings: the buttons rearranged by finger, English and back.
    player.Tap("JournalButton").Tap("Настройки");
    Look("settings");
    player.Tap("CustomizeHud/Открыть");
    ASSERT_TRUE(HudLayoutEditor::IsOpen());
    Look("layout");
    const Rect before = OnTheScreen("CompanionButton");
    player.Touch(0, before.Center()).Wait(300ms).Touch(0, before.Center() + Vec2(-200, 150)).Wait(300ms).Lift(0);
    player.Tap("HudLayoutEditor/Save");
    EXPECT_FALSE(HudLayoutEditor::IsOpen());
    EXPECT_NEAR(OnTheScreen("CompanionButton").x, before.x - 200, HudLayoutEditor::SnapPx);
    player.Tap("Русский").Tap("English");
    EXPECT_TRUE(player.Sees("Language"));
    Look("english");
    player.Tap("English").Tap("Русский");
    EXPECT_TRUE(player.Sees("Язык"));
    player.Tap("JournalPanel/Sheet/Close");

    // Night and rain.
    standin::SetGameHour(server, 23);
    standin::SetWeather(server, {.raining = true});
    EXPECT_TRUE(RunUntil([] { return MainCamera::Instatnce->Rain->IsActive(); }, 3s));
    RunFor(5s);
    Look("night");

    // The server goes away and comes back.
    server.MainServer().Stop();
    EXPECT_TRUE(RunUntil([&] { return player.Sees("Восстанавливаем соединение…"); }, 5s));
    Look("lost");
    server.MainServer().Resume();
    ASSERT_TRUE(RunUntil([] { return InTheWorld() && TcpGameClient::Instatnce->CurrentConnectionId() > 0; }, 60s));

    // Quit, and the same character again.
    session.Restart();
    Service<Platform>().isMobile = true;
    player.Resize(GetParam().width, GetParam().height);
    RunFrames(2);
    player.Tap("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    player.Tap("Тапыч").Tap("PlayButton");
    ASSERT_TRUE(RunUntil(Playing, 30s));
    player.WaitFor("Здоровье 160 / 160");
    RunFor(1s);
    Look("again");
}

/// The living boss of the location, once the creatures have come.
Ref<NpcView> TheBoss() {
    std::vector<NpcView*> alive;
    if (NpcClientRegistry* npcs = NpcClientRegistry::Instance.Get()) npcs->CollectAliveEnemyViews(&alive);
    for (NpcView* npc : alive) {
        const NpcCatalogEntry* kind = NpcCatalog::Get(npc->Kind());
        if (kind && kind->isBoss) return Ref<NpcView>(*npc);
    }
    return {};
}

/// The rings of boss strikes on the ground.
size_t StrikeWarnings() {
    size_t found = 0;
    for (const auto& scene : Scenes::All()) {
        for (Object& top : scene->Roots()) found += top.Get<BomberTelegraph>() && top.IsActive() ? 1 : 0;
    }
    return found;
}

class TouchEvening : public TouchJourney {};

// The rest of the evening on a large phone: the ground tapped to walk, two thumbs at once, the boss, a server that
// does not come back in time, and a layout of his own that outlives all of it.
TEST_P(TouchEvening, OnAPhoneHeWalksWhereHeTapsFightsWithTwoThumbsAndKeepsHisLayoutThroughALostServerAndARestart) {
    player.Resize(GetParam().width, GetParam().height);
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil(Playing, 30s));
    player.WaitFor("Здоровье");

    // Tapping the ground walks him, once the setting says so.
    player.Tap("JournalButton").Tap("Настройки").Tap("TapToMove");
    EXPECT_TRUE(Settings::kTapToMove.IsOn());
    player.Tap("JournalPanel/Sheet/Close");
    RunFrames(3);
    // A tap on the HUD never walks him, on a card with a background or on the bare text of the ammunition.
    for (const char* element : {"PlayerCard", "CardName", "AmmoMobileText", "AmmoMobileBar"}) {
        player.Tap(OnTheScreen(element).Center());
        EXPECT_FALSE(PlayerInputClient::Instance()->HasTapTarget()) << "a tap on " << element << " walked him";
        PlayerInputClient::Instance()->ClearTapMove();
    }
    const Vec2 east = Here() + Vec2(2.5f, 0);
    player.Tap(Camera::Main()->WorldToScreen(east));
    EXPECT_TRUE(PlayerInputClient::Instance()->HasTapTarget()) << "the tap set no mark";
    EXPECT_TRUE(RunUntil([] { return !PlayerInputClient::Instance()->HasTapTarget(); }, 8s));
    EXPECT_LT(Distance(Here(), east), 0.5f);
    Look("tapped");

    // The left thumb walks him towards a wolf while the right one holds the fire button; the right lets go, and the
    // left goes on walking him.
    ASSERT_TRUE(RunUntil([] { return LiveWolves() > 0 && !PlayerInputClient::Instance()->isTimerRunning; }));
    PlayerClientRegistry::Instance->SetDistAtak(1000);
    const Ref<NpcView> wolf = NearestWolf();
    ASSERT_TRUE(wolf);
    ASSERT_NO_FATAL_FAILURE(StandBeside(*wolf, 3));
    const Vec2 stick = OnTheScreen("MovementStick").Center();
    const Vec2 towards =
        Camera::Main()->WorldToScreen(wolf->Owner().Position2D()) - Camera::Main()->WorldToScreen(Here());
    const Vec2 from = Here();
    const size_t shots = Blows();
    // The move set him down through the loading panel; the thumb waits until the stick is within reach again.
    player.Touch(0, "MovementStick").Touch(0, stick + Normalized(towards) * 70.f).Touch(1, "FireButton");
    RunFor(1s);
    EXPECT_GT(Blows(), shots) << "no shot while the other thumb walked him";
    EXPECT_GT(Distance(Here(), from), 0.5f) << "the stick did not walk him while the other thumb fired";
    player.Lift(1);
    RunFor(0.5s);
    EXPECT_GT(Length(PlayerInputClient::Instance()->CurrentMoveInput()), 0.5f)
        << "letting go of the fire button let go of the stick";
    // The right thumb reloads the spent rounds meanwhile.
    const size_t reloads = server.Received<ReloadWeaponRequestMsg>().size();
    player.Touch(1, "ReloadButton").Lift(1);
    EXPECT_GT(server.Received<ReloadWeaponRequestMsg>().size(), reloads) << "the reload button took no second finger";
    EXPECT_GT(Length(PlayerInputClient::Instance()->CurrentMoveInput()), 0.5f) << "the reload let go of the stick";
    player.Lift(0);
    EXPECT_EQ(PlayerInputClient::Instance()->CurrentMoveInput(), Vec2(0));
    Look("two-thumbs");

    // The boss, where the server keeps him: on the screen, and his strikes marked on the ground under the player.
    Ref<NpcView> boss;
    ASSERT_TRUE(RunUntil([&] { return (boss = TheBoss()) != nullptr; }, 10s));
    ASSERT_NO_FATAL_FAILURE(StandBeside(*boss, 4));
    const Vec2 seen = Camera::Main()->WorldToScreen(boss->Owner().Position2D());
    EXPECT_TRUE(Rect(0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)).Contains(seen))
        << "the boss stands off the screen";
    EXPECT_TRUE(RunUntil([] { return StrikeWarnings() > 0; }, 8s)) << "no strike of the boss was marked";
    Look("boss");

    // His own layout: the companion's button elsewhere.
    player.Tap("JournalButton").Tap("Настройки").Tap("CustomizeHud/Открыть");
    ASSERT_TRUE(HudLayoutEditor::IsOpen());
    const Rect before = OnTheScreen("CompanionButton");
    player.Touch(0, before.Center()).Wait(300ms).Touch(0, before.Center() + Vec2(-200, 150)).Wait(300ms).Lift(0);
    player.Tap("HudLayoutEditor/Save");
    player.Tap("JournalPanel/Sheet/Close");
    const float moved = OnTheScreen("CompanionButton").x;
    EXPECT_NEAR(moved, before.x - 200, HudLayoutEditor::SnapPx);

    // The server goes for longer than the client waits: a message, and the start menu; the way back is by touch.
    server.MainServer().Stop();
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Не удалось восстановить соединение"); }, 120s));
    Look("not-restored");
    server.MainServer().Resume();
    player.Tap("Information/Ok").Tap("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    player.Tap("Путник").Tap("PlayButton");
    ASSERT_TRUE(RunUntil(Playing, 30s));
    EXPECT_NEAR(OnTheScreen("CompanionButton").x, moved, 1);

    // And the next start keeps both his layout and his way of walking.
    session.Restart();
    Service<Platform>().isMobile = true;
    player.Resize(GetParam().width, GetParam().height);
    RunFrames(2);
    player.Tap("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    player.Tap("Путник").Tap("PlayButton");
    ASSERT_TRUE(RunUntil(Playing, 30s));
    RunFor(1s);
    Look("restarted");
    EXPECT_NEAR(OnTheScreen("CompanionButton").x, moved, 1) << "the layout did not outlive the restart";
    EXPECT_TRUE(Settings::kTapToMove.IsOn());
}

INSTANTIATE_TEST_SUITE_P(Phones, TouchJourney, testing::Values(Phone{1280, 720}, Phone{1920, 1080}, Phone{2400, 1080}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

INSTANTIATE_TEST_SUITE_P(Phones, TouchEvening, testing::Values(Phone{1920, 1080}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

}  // namespace
}  // namespace cinder
