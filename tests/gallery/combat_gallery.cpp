#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "client/combat/attack/weapon_in_hand.h"
#include "client/combat/barrels/barrel_client_registry.h"
#include "client/combat/companions/companion_client_registry.h"
#include "client/combat/companions/companion_loot_filter_ui.h"
#include "client/combat/explosives/explosives_client.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/combat/seasonal/seasonal_npc_rig.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/player/downed_ui.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/world/grids/client_grid_data.h"
#include "client/world/light/dynamic_world_shadows.h"
#include "engine/animation/animator.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/routine_set.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/world/companion.h"
#include "shared/protocol/messages/world/npc.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tests/gallery/gallery.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/turrets.h"
#include "tools/standin/features/weather_state.h"

namespace cinder {
namespace {

/// A point of the screen where the world shows, away from the HUD and from what a click would open.
constexpr Vec2 kWorld{900, 330};

class CombatGallery : public Gallery {
protected:
    /// In the first location, with the stand-in's creatures, barrels and effects about.
    void EnterWorld() {
        ASSERT_NO_FATAL_FAILURE(Gallery::EnterWorld());
        RunFor(2s);
    }

    /// Wolves all round beyond the screen.
    void ShowEdgeArrows();

    bool LoadPack(std::string pack) {
        std::optional<bool> answer;
        routines.Start([](std::string name, std::optional<bool>& result) -> Routine {
            result = co_await RemoteNpcPrefabs::Ensure(std::move(name), false);
        }(std::move(pack), answer));
        return RunUntil([&] { return answer.has_value(); }) && *answer;
    }

    RoutineSet routines;
};

TEST_P(CombatGallery, CombatBarrelsAndTargetLines) {
    EnterWorld();
    // One red barrel shot below half its health.
    BarrelClientRegistry::Instance->ForEachView([&](int32_t id, BarrelView& view) {
        if (id != 1) return;
        server.Client().Send(
            BarrelDeltaMsg{.items = std::vector<BarrelState>{
                               {.id = id, .pos = view.Owner().Position2D(), .health = 40, .maxHealth = 100}}});
    });
    PlayerClientRegistry::Instance->SetDistAtak(1000);
    player.MouseDown(kWorld, MouseButton::Right);
    RunFor(0.4s);
    Picture();
    player.MouseUp(MouseButton::Right);
}

// Charges lying just behind the player and mines just in front of him, seen up close: he covers the first, and the
// second cover his feet.
TEST_P(CombatGallery, CombatChargesBesideThePlayer) {
    EnterWorld();
    ExplosivesClient& explosives = ExplosivesClient::Instance();
    const Vec2 here = Here();
    for (int i = 0; i < 3; ++i) {
        const float x = here.x - 0.3f + 0.3f * static_cast<float>(i);
        const float dy = 0.25f + 0.15f * static_cast<float>(i);
        explosives.OnState({.id = 61 + i, .kind = 1, .itemName = "Заряд C4", .x = x, .y = here.y + dy});
        explosives.OnState({.id = 71 + i, .kind = 2, .itemName = "Мина", .x = x, .y = here.y - dy});
    }
    RunFor(0.3s);
    Camera::Main()->SetSize(Camera::Main()->Size() / 4);  // Up close: a charge is less than half a unit across.
    RunFrames(1);
    Picture();
}

TEST_P(CombatGallery, CombatCampResidents) {
    EnterWorld();
    // The camp's residents, where the stand-in puts them, each with its name and role over its head.
    ASSERT_NO_FATAL_FAILURE(GoTo(10, 2s));
    Picture();
}

TEST_P(CombatGallery, CombatAllies) {
    EnterWorld();
    // The camp's turrets and its hired fighter, one turret hit twice.
    RunFor(2s);
    server.Client().Send(AllyNpcFloatTextMsg{.npcId = 3, .text = "-10", .r = 255, .g = 60, .b = 40, .a = 255});
    RunFor(0.3s);
    Picture();
}

/// Two turrets that players placed, his own to his right and a stranger's to his left, each with its reach; a wolf
/// brought up within his turret's reach is fired at as it comes for him. By day and at night.
TEST_P(CombatGallery, CombatPlacedTurrets) {
    EnterWorld();
    const int32_t scene = server.Client().character->scene;
    const Vec2 here = Here();
    ASSERT_TRUE(standin::PlaceTurret(server, server.Client(), "Турель", here + Vec2(-0.5f, -2.5f), false));
    standin::Peer& stranger = server.AddBot("Чужак", scene, here + Vec2(-12, 0));
    ASSERT_TRUE(standin::PlaceTurret(server, stranger, "Турель", here + Vec2(-4.5f, -4.5f), false));
    auto& herd = server.State<standin::creatures::Herds>().byScene[scene];
    const auto wolf = std::ranges::find_if(herd, [](const auto& creature) { return creature.state.alive; });
    ASSERT_NE(wolf, herd.end());
    wolf->home = wolf->goal = wolf->state.pos = here + Vec2(5, -1.5f);
    wolf->state.hp = wolf->state.hpMax;
    wolf->way.clear();
    wolf->wayTo.reset();
    Camera::Main()->SetSize(Camera::Main()->Size() / 1.5f);
    RunFor(0.9s);
    Picture("day");
    standin::SetGameHour(server, 23);
    RunFor(4s);
    Picture("night");
}

TEST_P(CombatGallery, CombatReloadAmmoPicker) {
    EnterWorld();
    PlayerClientRegistry::Instance->SetDistAtak(1000);
    player.MouseDown(kWorld, MouseButton::Right);
    RunFor(0.5s);
    player.MouseUp(MouseButton::Right);
    RunFrames(2);
    player.MouseDown("ReloadButton");
    RunFor(0.5s);
    player.MouseUp();
    Picture();
}

TEST_P(CombatGallery, CombatEffects) {
    EnterWorld();
    server.Client().Send(
        ActiveEffectsSnapshotMsg{.items = std::vector<ActiveEffectStateMsg>{
                                     {.id = "Факел", .durationSeconds = 300, .remainingSeconds = 240},
                                     {.id = "Горение", .durationSeconds = 6, .remainingSeconds = 4},
                                     {.id = "Отравление", .durationSeconds = 10, .remainingSeconds = 9},
                                     {.id = "Энергетик", .durationSeconds = 120, .remainingSeconds = 80},
                                     {.id = "Свиток опыта", .durationSeconds = 3725, .remainingSeconds = 3725},
                                     {.id = "Метка убийцы", .durationSeconds = 0, .remainingSeconds = 0}}});
    RunFrames(3);
    Picture();
    player.Click("EffectColumn/Time");
    Picture("info");
}

TEST_P(CombatGallery, CombatBurning) {
    EnterWorld();
    for (const auto& [id, view] : NpcClientRegistry::Instance->Views()) {
        server.Client().Send(NpcBurningMsg{.npcId = id, .burning = true});
    }
    server.Client().Send(
        PlayerBurningMsg{.clientId = TcpGameClient::Instatnce->CurrentConnectionId(), .burning = true});
    RunFor(0.3s);
    Picture();
}

TEST_P(CombatGallery, CombatGrenade) {
    EnterWorld();
    const int32_t me = TcpGameClient::Instatnce->CurrentConnectionId();
    ExplosivesClient::Instance().OnState(
        {.id = 90, .kind = 1, .itemName = "Заряд C4", .ownerId = me, .x = Here().x - 1, .y = Here().y - 1});
    ExplosivesClient::Instance().OnState(
        {.id = 91, .kind = 2, .itemName = "Мина", .ownerId = me, .x = Here().x + 1.2f, .y = Here().y - 1.2f});
    // A slow throw, to be caught in the air.
    ExplosivesClient::Instance().OnState({.id = 92,
                                          .itemName = "Граната",
                                          .ownerId = me,
                                          .fromX = Here().x,
                                          .fromY = Here().y,
                                          .x = Here().x + 5,
                                          .y = Here().y + 1,
                                          .flightTime = 3});
    Picture();
    ExplosivesClient::Instance().OnState({.id = 92, .phase = 1, .x = Here().x + 3, .y = Here().y - 1, .radius = 5});
    Picture("blast");
}

TEST_P(CombatGallery, CombatPuddles) {
    EnterWorld();
    server.Client().Send(PoisonPuddleSpawnMsg{.x = Here().x + 2, .y = Here().y - 1, .radius = 2, .lifetime = 8});
    server.Client().Send(
        PoisonPuddleSpawnMsg{.x = Here().x - 2.5f, .y = Here().y + 0.5f, .radius = 1.2f, .lifetime = 8, .kind = 1});
    Picture();
}

// Every season's rigs, four seasons a picture: its camp folk (chief, trader, conductor, villager, returner and
// gatekeeper), then its hound running, its brute striding and its crawler scuttling; the New Year's snowman last.
TEST_P(CombatGallery, CombatSeasonalRigs) {
    const auto events = SeasonalEventCatalog::All();
    for (const SeasonalEventDefinition& event : events) {
        ASSERT_TRUE(LoadPack(RemoteNpcPrefabs::PackForRig(event.Key, 0)));
    }
    for (const std::string_view pack : {RemoteNpcPrefabs::Common, RemoteNpcPrefabs::Guides}) {
        ASSERT_TRUE(LoadPack(std::string(pack)));
    }
    constexpr int32_t kColumns[] = {0, 1, 2, 3, 4, 9, 5, 6, 7, 8};
    constexpr size_t kSeasonsAPicture = 4;
    for (size_t page = 0; page * kSeasonsAPicture < events.size(); ++page) {
        RunFrames(2);
        for (const Ref<Scene>& scene : Scenes::All()) {
            for (Object& top : scene->Roots()) top.SetActive(false);
        }
        Object& stage = Show(R"(<object name="Сцена">
  <object name="Камера" tag="MainCamera" component="Camera" size="6.9" background="#4E5B3A" position="9.9 -5.1 -10"/>
</object>)");
        for (size_t row = 0; row < kSeasonsAPicture && page * kSeasonsAPicture + row < events.size(); ++row) {
            const SeasonalEventDefinition& event = events[page * kSeasonsAPicture + row];
            for (size_t column = 0; column < std::size(kColumns); ++column) {
                const int32_t index = kColumns[column];
                if (index == 8 && event.Key != SeasonalEventCatalog::kNewYear) continue;
                Object& body = Object::Create(fmt::format("{}_{}", event.Key, index), &stage);
                body.SetPosition(Vec3(static_cast<float>(column) * 2.2f, -static_cast<float>(row) * 3.1f - 2, 0));
                Animator* rig = SeasonalNpcRig::Install(body, event.Key, index, false);
                ASSERT_TRUE(rig) << body.Name();
                rig->SetBool("Calm", index < 5 || index == 9);
                rig->SetBool("isRunning", index == 5);
                rig->Step(0.15f + 0.05f * static_cast<float>(column));
            }
        }
        RunFrames();
        Picture(std::to_string(page + 1));
    }
}

TEST_P(CombatGallery, CombatCompanion) {
    EnterWorld();
    // The companion called out beside the player, fighting a wolf that came close.
    player.Click("CompanionButton");
    ASSERT_TRUE(RunUntil([&] { return !CompanionClientRegistry::Instance->Views().empty(); }));
    server.Client().Send(NpcSpawnMsg{.serverTime = server.Now().count(),
                                     .items = std::vector<NpcState>{{.id = 9100,
                                                                     .pos = Here() + Vec2(-3.5f, -1),
                                                                     .kind = 1,
                                                                     .displayName = "Волк",
                                                                     .alive = true,
                                                                     .hpMax = 100,
                                                                     .hp = 70,
                                                                     .level = 2}}});
    const int32_t id = CompanionClientRegistry::Instance->Views().begin()->first;
    CompanionState fighting{.id = id,
                            .pos = Here() + Vec2(-2, -0.6f),
                            .alive = true,
                            .hp = 84,
                            .hpMax = 120,
                            .level = 3,
                            .attack = true,
                            .displayName = "Волк",
                            .ownerConnId = TcpGameClient::Instatnce->CurrentConnectionId()};
    server.Client().Send(CompanionDeltaMsg{.items = std::vector{fighting}, .serverTime = server.Now().count() + 5});
    const double t = server.Now().count();
    server.Client().Send(CompanionCooldownStateMsg{
        .active = true, .serverTime = t, .cooldownEndTime = t + 4, .totalDuration = 4, .remainingSeconds = 4});
    RunFor(1s);
    Picture();
}

TEST_P(CombatGallery, CombatEdgeArrows) {
    EnterWorld();
    ShowEdgeArrows();
    Picture();
}

// A wolf that bites from beyond the right edge of the screen: a red glow on that edge, under its arrow.
TEST_P(CombatGallery, CombatBittenFromOutOfView) {
    EnterWorld();
    std::vector<NpcState> wolf{{.id = 9400,
                                .pos = Here() + Vec2(27, -1),
                                .kind = 1,
                                .displayName = "Волк",
                                .alive = true,
                                .hpMax = 100,
                                .hp = 100,
                                .attack = true}};
    server.Client().Send(NpcSpawnMsg{.serverTime = server.Now().count(), .items = std::move(wolf)});
    RunFor(0.5s);
    server.Client().Send(PlayerDamageMsg{.damage = 12, .nameDamag = "Волк"});
    RunFor(0.15s);
    Picture();
}

// On a phone, beside the wounded mate of the road: the arrows keep off the sticks and the button to revive him.
TEST_P(CombatGallery, CombatEdgeArrowsPhone) {
    Service<Platform>().isMobile = true;
    EnterWorld();
    ShowEdgeArrows();
    Picture();
}

void CombatGallery::ShowEdgeArrows() {
    // Wolves all around beyond the screen, and a pack of four up towards the Inventory button: their arrows keep off
    // the minimap, the buttons, the ammunition and each other.
    std::vector<NpcState> wolves;
    for (int i = 0; i < 4; ++i) {
        wolves.push_back({.id = 9300 + i,
                          .pos = Here() + (26.0f + 2.0f * static_cast<float>(i)) * Vec2(0.64f, 0.77f),
                          .kind = 1,
                          .displayName = "Волк",
                          .alive = true,
                          .hpMax = 100,
                          .hp = 100});
    }
    for (int i = 0; i < 12; ++i) {
        const float angle = glm::radians(30.0f * static_cast<float>(i) + 15);
        wolves.push_back({.id = 9200 + i,
                          .pos = Here() + 30.0f * Vec2(std::cos(angle), std::sin(angle)),
                          .kind = 1,
                          .displayName = "Волк",
                          .alive = true,
                          .hpMax = 100,
                          .hp = 100});
    }
    server.Client().Send(NpcSpawnMsg{.serverTime = server.Now().count(), .items = std::move(wolves)});
    RunFor(1s);
}

TEST_P(CombatGallery, CombatCompanionLootFilter) {
    EnterWorld();
    // The stand-in's candidates with their sources, one of them ignored.
    CompanionLootFilterUI::OpenPanel();
    ASSERT_TRUE(RunUntil([&] { return player.Finds("CompanionLootFilter/Row[3]"); }));
    player.Click("CompanionLootFilter/Row[1]");
    Picture();
    player.Click("CompanionLootFilter/Mode0");
    Picture("defence");
}

INSTANTIATE_TEST_SUITE_P(, CombatGallery, testing::Values(std::string_view("ru"), std::string_view("en")),
                         [](const auto& language) { return std::string(language.param); });

/// Knocked down in the camp, and then while swimming in the lake beside it, by day and at night.
TEST_P(CombatGallery, CombatDownedInWater) {
    DynamicWorldShadows::SetEnabled(true);  // Which the bodies cast, lying or swimming.
    EnterWorld();
    standin::Bite(server, server.Client(), "Волк", 1000);
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing() && DownedUI::Existing()->IsSelfShown(); }, 3s));
    RunFor(2s);
    Picture("land");
    player.Click(GetParam() == "ru" ? "Встать" : "Get up");
    RunFor(6s);
    ClientGridData::EnsureLoadedActiveScene();
    // The nearest point of the lake with water for 5 units all round it.
    std::optional<Vec2> lake;
    for (float radius = 2; radius < 40 && !lake; radius += 0.5f) {
        for (float angle = 0; angle < 6.3f && !lake; angle += 0.05f) {
            const Vec2 at = Here() + Vec2(std::cos(angle), std::sin(angle)) * radius;
            bool deep = true;
            for (const Vec2& around : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
                deep = deep && ClientGridData::IsWaterWorld(at + around * 5.0f);
            }
            if (deep) lake = at;
        }
    }
    ASSERT_TRUE(lake);
    // He wades in with the keys, as far as the water is deep around him.
    for (int step = 0; step < 300 && !(ClientGridData::IsWaterWorld(Here()) && Distance(Here(), *lake) < 0.5f);
         ++step) {
        const Vec2 way = *lake - Here();
        std::vector<KeyCode> keys;
        if (std::abs(way.x) > 0.2f) keys.push_back(way.x > 0 ? KeyCode::D : KeyCode::A);
        if (std::abs(way.y) > 0.2f) keys.push_back(way.y > 0 ? KeyCode::W : KeyCode::S);
        for (const KeyCode key : keys) player.KeyDown(key);
        RunFor(100ms);
        for (const KeyCode key : keys) player.KeyUp(key);
    }
    ASSERT_TRUE(ClientGridData::IsWaterWorld(Here())) << Here().x << ", " << Here().y;
    RunFor(6s);
    Picture("swim");
    standin::Bite(server, server.Client(), "Волк", 1000);
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing() && DownedUI::Existing()->IsSelfShown(); }, 3s));
    RunFor(2s);
    Picture("water");
    standin::SetGameHour(server, 23);
    RunFor(4s);
    Picture("night");
}

/// A fight in the forest: the player stands among the trees by the nearest wolf, which waits beside him, its plate
/// over his, until the protection of his arrival runs out; it takes a hit, bites him and falls to his shot; then he
/// holds a knife.
TEST_P(CombatGallery, CombatInTheForest) {
    EnterWorld();
    const std::vector<NpcView*> creatures = LivingCreaturesButTheBoss();
    ASSERT_FALSE(creatures.empty());
    const NpcView* wolf = *std::ranges::min_element(
        creatures, {}, [](const NpcView* each) { return Distance(each->Owner().Position2D(), Here()); });
    const int32_t id = wolf->Id();
    StandAt(wolf->Owner().Position2D() + Vec2(1.5f, 1.5f), 1s);
    server.Client().Send(NpcFloatTextMsg{.npcId = id, .text = "-25", .r = 255, .g = 60, .b = 40, .a = 255});
    RunFor(0.3s);
    Picture();
    ASSERT_TRUE(RunUntil([&] { return standin::VitalsOf(server, server.Client()).hp < 130; }, 10s));
    RunFor(0.2s);
    Picture("bitten");
    // The shot that kills it brings a line of experience in the server's words, which stays as it came when the
    // language changes: the picture after it waits until it has risen away.
    player.KeyDown(KeyCode::Space);
    RunFor(0.25s);
    player.KeyUp(KeyCode::Space);
    WeaponInHand::Slot()->SetItem(ClientItemsBootstrap::GetItemByName("Нож"));
    RunFor(4s);
    Picture("knife");
}

// In melee the plates stay apart: a wolf's and then the tall Ripper's beside the player's, with the boss's strike on
// the ground under them.
TEST_P(CombatGallery, CombatMeleeWithPlates) {
    EnterWorld();
    // Until the protection after arriving is over, so that the blows go both ways.
    RunFor(10s);
    const std::vector<NpcView*> creatures = LivingCreaturesButTheBoss();
    ASSERT_FALSE(creatures.empty());
    const NpcView* wolf = *std::ranges::min_element(
        creatures, {}, [](const NpcView* each) { return Distance(each->Owner().Position2D(), Here()); });
    // A blow of the fist wounds it, and a wounded creature shows its plate.
    const auto strike = [&](int32_t id) {
        standin::creatures::StrikeAt(server, server.State<standin::creatures::Herds>(), server.Client(), id);
        RunFor(0.5s);
    };
    StandAt(wolf->Owner().Position2D() + Vec2(0.4f, -0.2f), 1s);
    strike(wolf->Id());
    Picture("wolf");
    const std::vector<NpcView*> bosses = NpcClientRegistry::Instance->GetBossViews();
    ASSERT_FALSE(bosses.empty());
    const int32_t id = bosses.front()->Id();
    StandAt(bosses.front()->Owner().Position2D() + Vec2(0.5f, -0.3f), 0.5s);
    const auto near = [&] {
        NpcView* ripper = nullptr;
        return NpcClientRegistry::Instance->TryGetView(id, ripper) &&
               Distance(ripper->Owner().Position2D(), Here()) < 1.2f;
    };
    ASSERT_TRUE(RunUntil(near, 10s));
    strike(id);
    // Until his strike is announced on the ground under the player.
    RunFor(3s);
    Picture("ripper");
}

}  // namespace
}  // namespace cinder
