#include "shared/protocol/messages/world/npc.h"

#include <optional>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/localization_manager.h"
#include "client/world/depth/world_actor_depth.h"
#include "client/world/overhead_spacing.h"
#include "client/world/world_layers.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/pack/pack.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/locations/location_mobs.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

NpcState Wolf(int32_t id, Vec2 pos, int32_t hp = 100, std::string name = "Волк") {
    return {.id = id,
            .pos = pos,
            .kind = 1,
            .displayName = std::move(name),
            .alive = true,
            .hpMax = 100,
            .hp = hp,
            .level = 4};
}

class Creatures : public Play {
protected:
    void SetUp() override {
        RunFrames();
        // Out of the start menu's way, into an empty meadow.
        for (Object& top : Scenes::Active().Roots()) top.SetActive(false);
        client = Object::Create("Client").Add<TcpGameClient>();
        registry = Object::Create("Registry").Add<NpcClientRegistry>();
        // A view of the meadow, as a location would have it, at twice the size it has there.
        Object& eye = Object::Create("Eye");
        eye.SetTag(std::string(Camera::kMainTag));
        eye.SetPosition(Vec3(0, 0.5f, -10));
        auto& camera = eye.Add<Camera>();
        camera.SetSize(7.5f);
        camera.SetBackground(Color::FromRgb(0x4E6B34));
        RunFrames();
    }

    void Full(std::vector<NpcState> items, double time = 100) {
        client->OnNpcFullSnapshot.Raise(NpcFullSnapshotMsg{.serverTime = time, .items = std::move(items)});
    }
    void Delta(std::vector<NpcState> items, double time) {
        client->OnNpcDelta.Raise(NpcDeltaMsg{.serverTime = time, .items = std::move(items)});
    }
    NpcView* View(int32_t id) {
        NpcView* view = nullptr;
        return registry->TryGetView(id, view) ? view : nullptr;
    }

    Ref<TcpGameClient> client;
    Ref<NpcClientRegistry> registry;
};

TEST_F(Creatures, AWolfGlidesFromSampleToSampleIgnoringRepeats) {
    Full({Wolf(7, {0, 0})});
    NpcView* wolf = View(7);
    ASSERT_TRUE(wolf);
    EXPECT_EQ(wolf->Owner().Name(), "Волк_#7");
    EXPECT_EQ(wolf->Owner().Position2D(), Vec2(0, 0));
    for (int step = 1; step <= 10; ++step) {
        Delta({Wolf(7, {0.3f * step, 0})}, 100 + 0.1 * step);
        // A repeated time stamp moves nothing.
        Delta({Wolf(7, {50, 50})}, 100 + 0.1 * step);
        RunFor(0.1s);
        EXPECT_LT(wolf->Owner().Position2D().x, 0.3f * step) << step;
    }
    // Past the last sample it runs on for 1.25 intervals at its speed of 3, and then holds.
    RunFor(0.5s);
    EXPECT_NEAR(wolf->Owner().Position2D().x, 3.375f, 0.05f);
    EXPECT_NEAR(wolf->Owner().Position2D().y, 0, 0.01f);
    // It faces the way it went.
    EXPECT_GT(wolf->Visual()->WorldMatrix()[0].x, 0);
}

TEST_F(Creatures, AWolfStandsAmongTheTreesAndHousesByWhereItsFeetAre) {
    Full({Wolf(7, {0, 0}), Wolf(8, {0, 2})});
    RunFrames(2);
    const auto place = [&](int32_t id) -> std::pair<std::string_view, float> {
        const SortingGroup* group = OutermostGroup(*View(id)->Visual());
        return {group ? group->SortingLayer() : "", group ? group->Owner().Position().z : 0};
    };
    EXPECT_EQ(place(7).first, WorldSorting::kHouses);
    EXPECT_EQ(place(8).first, WorldSorting::kHouses);
    EXPECT_LT(place(7).second, place(8).second) << "the nearer wolf is drawn in front of the one behind it";
}

TEST_F(Creatures, LostHealthRisesInRedAndShowsTheNameplate) {
    Full({Wolf(7, {0, 0})});
    NpcView* wolf = View(7);
    const Object& plate = wolf->Owner().Part("Nameplate");
    EXPECT_FALSE(plate.IsActiveSelf());
    Delta({Wolf(7, {0, 0}, 70)}, 100.1);
    EXPECT_TRUE(plate.IsActiveSelf());
    EXPECT_EQ(plate.Part<Label>("Name").Text(), "Волк");
    EXPECT_EQ(plate.Part<Label>("Level").Text(), "4");
    EXPECT_TRUE(player.Sees("-30"));
    // The level stands before the name, as it does over a player.
    RunFrames();
    EXPECT_LT(plate.Part<UiRect>("Level").ScreenArea().Right(), plate.Part<UiRect>("Name").ScreenArea().x);

    // Another language renames it with its next state. Health texts wait 0.2 s after any floating text.
    LocalizationManager::SetLanguage("en");
    Delta({Wolf(7, {0, 0}, 75)}, 100.12);
    EXPECT_FALSE(player.Sees("+5"));
    RunFor(0.25s);
    Delta({Wolf(7, {0, 0}, 80)}, 100.15);
    EXPECT_EQ(plate.Part<Label>("Name").Text(), "Wolf");
    EXPECT_TRUE(player.Sees("+5"));

    // Dead, it hides its body and plate but stays until despawned.
    NpcState dead = Wolf(7, {0, 0}, 0);
    dead.alive = false;
    Delta({dead}, 100.2);
    EXPECT_FALSE(plate.IsActiveSelf());
    EXPECT_FALSE(wolf->Visual()->IsActiveSelf());
    EXPECT_TRUE(View(7));
}

TEST_F(Creatures, AWoundedWolfJustInFrontOfThePlayerKeepsItsPlateWhereverThereIsRoomRoundHim) {
    Object::Create("Players").Add<PlayerClientRegistry>();
    auto& own = Instantiate(PlayerView::kTemplate).Require<PlayerView>();
    own.Init(1, "");
    own.SetLocal(true);
    RunFrames(3);
    Rect figure;
    for (const SpriteRenderer* part : own.image_player->FindAllInChildren<SpriteRenderer>()) {
        if (!part->IsActiveAndEnabled() || !part->GetSprite()) continue;
        const Bounds bounds = part->WorldBounds();
        const Rect area = Rect::FromMinMax(Vec2(bounds.min), Vec2(bounds.max));
        figure = figure.IsEmpty() ? area : figure.Union(area);
    }
    ASSERT_FALSE(figure.IsEmpty());
    const std::optional<Rect> ownPlate = OverheadSpacing::AreaOf(*own.uiCanvas);
    ASSERT_TRUE(ownPlate);

    Full({Wolf(7, {0, -5}, 60)});
    NpcView* wolf = View(7);
    RunFrames(3);
    const Canvas& plate = wolf->Owner().Part<Canvas>("Nameplate");
    const std::optional<Rect> alone = OverheadSpacing::AreaOf(plate);
    ASSERT_TRUE(alone) << "a wounded wolf shows its plate";
    // How far over its feet the plate hangs.
    const float over = alone->y - wolf->Owner().Position2D().y;

    double time = 100;
    for (const bool underTaken : {false, true}) {
        // The plate would lie just over the bottom of his figure, so under his feet is the shorter way round him.
        const float feet = figure.y + 0.2f - over;
        for (const float dx : {-0.4f, 0.0f, 0.4f}) {
            const Vec2 at(dx, feet);
            time += 2;
            Delta({Wolf(7, at, 60)}, time);
            Delta({Wolf(7, at, 60)}, time + 0.05);
            RunFor(2s);
            const Rect below = Rect::FromMinMax(Vec2(-3, figure.y - 6), Vec2(3, figure.y - 0.01f));
            // What is reserved holds for one frame's spacing, so a marker asks for its room in every frame that the
            // game runs: here in frames in which no time passes, each of which the test sees.
            for (int frame = 0; frame < 3; ++frame) {
                if (underTaken) OverheadSpacing::Reserve(below, nullptr);
                session.RunStillFrames();
            }
            const std::string story =
                fmt::format("the wolf at {} from him, {} under his feet", dx, underTaken ? "no room" : "room");
            const std::optional<Rect> shown = OverheadSpacing::AreaOf(plate);
            ASSERT_TRUE(shown) << story;
            EXPECT_FALSE(shown->Overlaps(figure)) << story;
            EXPECT_FALSE(shown->Overlaps(*OverheadSpacing::AreaOf(*own.uiCanvas))) << story;
            if (underTaken)
                EXPECT_FALSE(shown->Overlaps(below)) << story;
            else
                EXPECT_LT(shown->Top(), figure.y) << story;
        }
    }
}

TEST_F(Creatures, AWolfBitingThePlayerFromBehindIsNamedOverHisFigureWhenThereIsNoRoomRoundHim) {
    Object::Create("Players").Add<PlayerClientRegistry>();
    auto& own = Instantiate(PlayerView::kTemplate).Require<PlayerView>();
    own.Init(1, "");
    own.SetLocal(true);
    RunFrames(3);
    const std::optional<Rect> figure = OverheadSpacing::LocalFigure();
    const std::optional<Rect> ownPlate = OverheadSpacing::AreaOf(*own.uiCanvas);
    ASSERT_TRUE(figure && ownPlate);

    Full({Wolf(7, {0, 5}, 60)});
    NpcView* wolf = View(7);
    RunFrames(3);
    const Canvas& plate = wolf->Owner().Part<Canvas>("Nameplate");
    const std::optional<Rect> alone = OverheadSpacing::AreaOf(plate);
    ASSERT_TRUE(alone);
    const float over = alone->y - wolf->Owner().Position2D().y;
    // Others' names over his and a marker under his feet take all the room round him.
    const Rect above = Rect::FromMinMax(Vec2(-4, ownPlate->Top() + 0.01f), Vec2(4, ownPlate->Top() + 8));
    const Rect below = Rect::FromMinMax(Vec2(-4, figure->y - 8), Vec2(4, figure->y - 0.01f));
    double time = 100;
    for (const float dx : {-0.3f, 0.0f, 0.3f}) {
        // Just behind him, the wolf's name would lie on the middle of his figure.
        const Vec2 at(dx, figure->y + figure->height / 2 - over);
        time += 2;
        Delta({Wolf(7, at, 60)}, time);
        Delta({Wolf(7, at, 60)}, time + 0.05);
        RunFor(2s);
        // As a marker and the names over his would, the room is asked for in each frame that spaces the names.
        for (int frame = 0; frame < 3; ++frame) {
            OverheadSpacing::Reserve(above, nullptr);
            OverheadSpacing::Reserve(below, nullptr);
            session.RunStillFrames();
        }
        const std::string story = fmt::format("the wolf {} to the side of him", dx);
        const std::optional<Rect> shown = OverheadSpacing::AreaOf(plate);
        ASSERT_TRUE(shown) << story;
        EXPECT_FALSE(shown->Overlaps(*OverheadSpacing::AreaOf(*own.uiCanvas))) << story;
        EXPECT_FALSE(shown->Overlaps(above) || shown->Overlaps(below)) << story;
    }
}

TEST_F(Creatures, TheRipperHowlsOnceALifeWhenItCallsAtHalfHealth) {
    const auto ripper = [](int32_t hp, bool call) {
        return NpcState{.id = 9,
                        .kind = 16,
                        .displayName = "Раздиратель",
                        .alive = true,
                        .hpMax = 7500,
                        .hp = hp,
                        .level = 1,
                        .call = call};
    };
    Full({ripper(7500, true)});
    RunFrames();
    const AudioSource* voice = View(9)->Owner().Get<AudioSource>();
    ASSERT_TRUE(voice);
    EXPECT_FALSE(voice->IsPlaying());  // Unhurt, its call is silent;
    Delta({ripper(3750, true)}, 100.1);
    EXPECT_FALSE(voice->IsPlaying());  // still calling as it is hurt, it has not begun a call.
    Delta({ripper(3750, false)}, 100.2);
    Delta({ripper(3750, true)}, 100.3);
    EXPECT_TRUE(voice->IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return !voice->IsPlaying(); }));

    // Its next call in the same life is silent.
    Delta({ripper(2000, false)}, 100.4);
    Delta({ripper(2000, true)}, 100.5);
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(Creatures, ViewsAreRecycledPerNameAndAReusedOneStartsAfresh) {
    NpcState first = Wolf(1, {0, 0});
    first.attack = true;
    Full({first, Wolf(2, {5, 0}, 100, "  Волк  ")});
    NpcView* reused = View(1);
    EXPECT_EQ(View(2)->PoolKey(), "Волк");

    Full({Wolf(2, {5, 0})});
    EXPECT_FALSE(View(1));
    EXPECT_FALSE(reused->Owner().IsActiveSelf());

    // The pooled view comes back for the next wolf; seen dead at once, it neither explodes nor shows a loss.
    NpcState bornDead = Wolf(3, {1, 1}, 0);
    bornDead.alive = false;
    client->OnNpcSpawn.Raise(NpcSpawnMsg{.serverTime = 101, .items = std::vector{bornDead}});
    EXPECT_EQ(View(3), reused);
    EXPECT_EQ(reused->Owner().Name(), "Волк_#3");
    EXPECT_EQ(reused->Owner().Position2D(), Vec2(1, 1));
    EXPECT_FALSE(reused->IsAlive());
    EXPECT_FALSE(player.Sees("-100"));

    client->OnNpcDespawn.Raise(NpcDespawnMsg{.ids = std::vector{3, 99}});
    EXPECT_FALSE(View(3));
    client->OnNpcFloatText.Raise(NpcFloatTextMsg{.npcId = 3, .text = "Промах"});
    EXPECT_FALSE(player.Sees("Промах"));
}

TEST_F(Creatures, AReusedBomberForgetsItsPreviousLife) {
    // A bomber of the test's own, whose death while attacking is a blast.
    Service<AssetLibrary>().Mount(
        "bombers", Pack::FromBytes(Pack::Build({
                       {EntryKind::Xml, "Prefabs/Мобы/Стандартные/Вздутень", "",
                        R"(<object component="NpcView" image_nps="Visual" explosionPrefab="Prefabs/Взрыв">
                             <object name="Visual"/></object>)"},
                       {EntryKind::Xml, "Prefabs/Взрыв", "", R"(<object name="Взрыв"/>)"},
                   })));
    const auto blasts = [] {
        int count = 0;
        for (const auto& scene : Scenes::All()) {
            for (const Object& top : scene->Roots()) count += top.Name() == "Взрыв";
        }
        return count;
    };
    NpcState charging = Wolf(1, {0, 0}, 100, "Вздутень");
    charging.kind = 24;
    charging.attack = true;
    NpcState other = charging;
    other.id = 3;
    Full({charging, other});
    NpcView* reused = View(1);
    // It warns of its blast on the ground while it charges.
    EXPECT_TRUE(Scenes::FindObject("BomberTelegraph"));

    other.alive = false;
    other.hp = 0;
    Delta({other}, 100.1);
    EXPECT_EQ(blasts(), 1);
    EXPECT_FALSE(player.Sees("-100"));

    // Pooled while alive and taken for a bomber that is first seen dead, it neither blasts nor counts a death.
    client->OnNpcDespawn.Raise(NpcDespawnMsg{.ids = std::vector{1}});
    NpcState bornDead = other;
    bornDead.id = 2;
    Full({bornDead, other});
    EXPECT_EQ(View(2), reused);
    EXPECT_EQ(blasts(), 1);
}

TEST_F(Creatures, AnUnknownNameBecomesTheFallbackWolfAndIsToldOnce) {
    log.TakeWarnings();
    Full({Wolf(5, {0, 0}, 100, "Неведомый зверь"), Wolf(6, {2, 0}, 100, "Неведомый зверь")});
    NpcView* beast = View(5);
    ASSERT_TRUE(beast);
    EXPECT_EQ(beast->Owner().Tag(), "Enemy");
    EXPECT_TRUE(beast->Owner().Find("Visual"));
    // More of them than the pool holds, and another newcomer.
    Full({Wolf(7, {0, 0}, 100, "Неведомый зверь"), Wolf(8, {2, 0}, 100, "Неведомый зверь"),
          Wolf(9, {4, 0}, 100, "Неведомый зверь"), Wolf(10, {6, 0}, 100, "Безымянный")});
    ASSERT_TRUE(View(9));
    const std::vector<std::string> warnings = log.TakeWarnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_THAT(warnings[0], testing::HasSubstr("Неведомый зверь"));
    EXPECT_THAT(warnings[1], testing::HasSubstr("Безымянный"));
}

TEST_F(Creatures, TheBossesOfTheNearHuntingGroundsHaveBodiesOfTheirOwn) {
    // Not the small grey wolf that stands in for a creature without a template.
    std::vector<NpcState> bosses;
    for (const char* location : {"Online", "Online 0.5", "Online 1"}) {
        for (const int32_t kind : LocationMobs::BossesFor(location)) {
            NpcState boss = Wolf(static_cast<int32_t>(bosses.size()) + 1, {4.0f * bosses.size(), 0}, 100,
                                 std::string(NpcCatalog::NameFor(kind)));
            boss.kind = kind;
            bosses.push_back(boss);
        }
    }
    ASSERT_EQ(bosses.size(), 3u);
    Full(bosses);
    const float wolf = Resources::Load<Template>("Prefabs/Мобы/Стандартные/Волк")->Root().Part("Visual").LocalScale().x;
    for (const NpcState& boss : bosses) {
        ASSERT_TRUE(View(boss.id)) << boss.displayName;
        EXPECT_GT(View(boss.id)->Owner().Part("Visual").LocalScale().x, wolf) << boss.displayName;
    }
}

TEST_F(Creatures, ASeasonalCreatureWithoutALookBorrowsARegularBody) {
    NpcState hound = Wolf(1, {0, 0}, 255, "Терновая гончая");
    hound.kind = 35;
    NpcState brute = Wolf(2, {4, 0}, 12300, "Разбитый громила");
    brute.kind = 36;
    Full({hound, brute});
    const auto body = [&](int32_t id) { return View(id)->Owner().Part<SpriteRenderer>("Visual/Туловище").GetSprite(); };
    EXPECT_EQ(body(1), Resources::Load<Sprite>("Creatures/CorpseEater/Туловище"));
    EXPECT_EQ(body(2), Resources::Load<Sprite>("Creatures/Ripper/Туловище"));
    EXPECT_EQ(View(1)->Owner().Name(), "Терновая гончая_#1");
}

TEST_F(Creatures, BossMarkersKeepTheLatestAndListOnlyTheLiving) {
    client->OnNpcBossMapSnapshot.Raise(NpcBossMapSnapshotMsg{
        .items = std::vector<BossMapMarkerState>{{.id = 1, .displayName = "Вожак", .alive = false},
                                                 {.id = 1, .displayName = "Вожак", .pos = {3, 4}, .alive = true},
                                                 {.id = 2, .displayName = "Раздиратель", .alive = false}}});
    const auto markers = registry->GetBossMarkerStates();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].pos, Vec2(3, 4));
    Full({});
    EXPECT_TRUE(registry->GetBossMarkerStates().empty());
}

TEST_F(Creatures, QueriesSeeTheLivingNearbyAndTheDeadToo) {
    NpcState dead = Wolf(2, {2, 0}, 0);
    dead.alive = false;
    NpcState bear = Wolf(4, {-3, 0}, 300, "Медведь");
    bear.kind = 2;
    Full({Wolf(1, {0, 0}), dead, Wolf(3, {10, 0}), bear});
    RunFor(0.5s);
    EXPECT_EQ(View(4)->Owner().Part<Label>("Name").Text(), "Медведь");
    std::vector<NpcView*> alive;
    registry->CollectAliveEnemyViews(&alive);
    EXPECT_EQ(alive.size(), 3u);
    EXPECT_EQ(registry->GetNearbyNpcViews(0, 0, 2).size(), 2u);
    EXPECT_TRUE(registry->GetBossViews().empty());
}

}  // namespace
}  // namespace cinder
