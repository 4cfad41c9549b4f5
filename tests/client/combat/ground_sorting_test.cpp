#include <optional>

#include "client/combat/allies/ally_npc_client_registry.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/barrels/barrel_client_registry.h"
#include "client/combat/barrels/barrel_view.h"
#include "client/combat/explosives/explosives_client.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/puddles/poison_puddle_view.h"
#include "client/combat/warnings/bomber_telegraph.h"
#include "client/items/containers/storage_client_registry.h"
#include "client/items/containers/storage_view.h"
#include "client/items/corpses/berry_bush_client_registry.h"
#include "client/items/corpses/bush_view.h"
#include "client/items/corpses/corpse_client_registry.h"
#include "client/items/corpses/corpse_view.h"
#include "client/player/view/player_view.h"
#include "client/world/depth/transparency_manager.h"
#include "client/world/depth/world_actor_depth.h"
#include "client/world/grids/client_grid_data.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/items/corpse.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/client/combat/in_location.h"

namespace cinder {
namespace {

/// Where a renderer or a group comes in the drawing: by layer, then order, then depth, the smaller z in front.
struct Place {
    int layer;
    int order;
    float z;

    explicit Place(const Sorted& sorted, const Object& object)
        : layer(SortingLayers::RankOf(sorted.SortingLayerId())), order(sorted.SortingOrder()), z(object.Position().z) {}

    bool IsInFrontOf(const Place& other) const {
        if (layer != other.layer) return layer > other.layer;
        if (order != other.order) return order > other.order;
        return z < other.z;
    }
};

Place PlaceOf(const SpriteRenderer& sprite) {
    return Place(sprite, sprite.Owner());
}

/// The figure of the local player, beside the barrels that the first location keeps by its road.
class GroundSorting : public InLocation {
protected:
    void SetUp() override {
        InLocation::SetUp();
        ASSERT_TRUE(RunUntil(
            [] {
                return HasLocalPlayer() && BarrelClientRegistry::Instance &&
                       !BarrelClientRegistry::Instance->Views().empty();
            },
            30s));
        RunFor(0.5s);
    }

    static Place Figure() {
        const SortingGroup& group = *LocalPlayer().Owner().Get<TransparencyManager>()->sorGrop;
        return Place(group, group.Owner());
    }

    /// Where a sprite comes in the drawing: as the outermost group around it, when it has one.
    static Place DrawnAs(const SpriteRenderer& sprite) {
        if (const SortingGroup* group = OutermostGroup(sprite.Owner())) return Place(*group, group->Owner());
        return PlaceOf(sprite);
    }

    /// Where a figure of several sprites comes in the drawing: as its first sprite does.
    static Place FigureOf(const Object& figure) { return DrawnAs(*figure.FindInChildren<SpriteRenderer>()); }

    /// A wolf that the server shows at `at`, and where it comes in the drawing; none when it did not come.
    std::optional<Place> WolfAt(int32_t id, Vec2 at) {
        TcpGameClient::Instatnce->OnNpcSpawn.Raise(NpcSpawnMsg{
            .serverTime = server.Now().count(),
            .items = std::vector{NpcState{
                .id = id, .pos = at, .kind = 1, .displayName = "Волк", .alive = true, .hpMax = 100, .hp = 100}}});
        RunFrames(3);
        NpcView* wolf = nullptr;
        if (!NpcClientRegistry::Instance->TryGetView(id, wolf)) return std::nullopt;
        return FigureOf(*wolf->Visual());
    }
};

// Departs from the barrels' placement, which lays them on the players' layer at a depth of y × 0.0001: there a barrel
// is drawn over every figure, and among them on the houses' layer that depth would sort it as if it stood near the
// line y = 0. A barrel stands among the figures at their own depth of y × 0.01.
TEST_F(GroundSorting, ABarrelHidesAPlayerBehindItAndNotOneInFront) {
    const BarrelView& barrel = *BarrelClientRegistry::Instance->Views().begin()->second;
    const SpriteRenderer& sprite = *barrel.Owner().Get<SpriteRenderer>();
    const Vec2 foot = barrel.Owner().Position2D();

    StandAt(foot - Vec2(0, 0.4f));
    EXPECT_TRUE(Figure().IsInFrontOf(PlaceOf(sprite)));
    StandAt(foot + Vec2(0, 0.4f));
    EXPECT_TRUE(PlaceOf(sprite).IsInFrontOf(Figure()));
}

// A chest that players placed stands among them as a barrel does: the camp's chest by the entry hides only a player
// who walks behind it.
TEST_F(GroundSorting, AChestHidesAPlayerBehindItAndNotOneInFront) {
    ASSERT_TRUE(RunUntil(
        [] { return StorageClientRegistry::Instance && !StorageClientRegistry::Instance->Views().empty(); }, 30s));
    const StorageView& chest = *StorageClientRegistry::Instance->Views().begin()->second;
    const SpriteRenderer& sprite = *chest.Owner().FindInChildren<SpriteRenderer>();
    const Vec2 foot = chest.Owner().Position2D();

    StandAt(foot - Vec2(0, 0.4f));
    EXPECT_TRUE(Figure().IsInFrontOf(PlaceOf(sprite)));
    StandAt(foot + Vec2(0, 1.2f));
    EXPECT_TRUE(PlaceOf(sprite).IsInFrontOf(Figure()));
}

// Bushes and herbs, the camp's berry bushes among them, are no taller than a wolf's back: a wolf or a player who stands
// among them is drawn over them, behind them as in front. What stands farther back than they reach up, which they
// cannot cover, stays behind them as before, and a tree still hides a wolf behind it.
TEST_F(GroundSorting, WhoeverStandsAmongBushesAndHerbsIsDrawnOverThem) {
    ASSERT_TRUE(RunUntil(
        [] { return BerryBushClientRegistry::Instance && !BerryBushClientRegistry::Instance->Views().empty(); }, 30s));
    const BushView& berryBush = *BerryBushClientRegistry::Instance->Views().begin()->second;
    std::vector<std::pair<std::string, const SpriteRenderer*>> plants{
        {"the camp's berry bush", berryBush.Owner().FindInChildren<SpriteRenderer>()}};
    const SpriteRenderer* tree = nullptr;
    Scenes::Active().VisitObjects(Include::Inactive, [&](Object& object) {
        const auto* sprite = object.Get<SpriteRenderer>();
        if (!sprite) return false;
        const bool plant = object.Name() == "Куст" || object.Name() == "Папоротник";
        if (plant && std::ranges::none_of(plants, [&](const auto& each) { return each.first == object.Name(); }))
            plants.emplace_back(object.Name(), sprite);
        if (!tree && object.Name() == "Береза") tree = sprite;
        return false;
    });
    ASSERT_EQ(plants.size(), 3u);
    int32_t id = 960;
    for (const auto& [name, plant] : plants) {
        const Vec2 foot = plant->Owner().Position2D();
        for (const float y : {-0.3f, 0.3f}) {
            const std::optional<Place> wolf = WolfAt(id++, foot + Vec2(0, y));
            ASSERT_TRUE(wolf) << name;
            EXPECT_TRUE(wolf->IsInFrontOf(DrawnAs(*plant))) << name << " " << y;
        }
        StandAt(foot + Vec2(0, 0.3f));
        EXPECT_TRUE(Figure().IsInFrontOf(DrawnAs(*plant))) << name;
        if (plant == plants.front().second) continue;
        const std::optional<Place> farBehind = WolfAt(id++, foot + Vec2(0, 2));
        ASSERT_TRUE(farBehind) << name;
        EXPECT_TRUE(DrawnAs(*plant).IsInFrontOf(*farBehind)) << name;
    }
    ASSERT_NE(tree, nullptr);
    const std::optional<Place> behindTheTree = WolfAt(id, tree->Owner().Position2D() + Vec2(0, 0.4f));
    ASSERT_TRUE(behindTheTree);
    EXPECT_TRUE(DrawnAs(*tree).IsInFrontOf(*behindTheTree));
}

// Creatures and the corpses that they leave walk among the decor as players do: behind a barrel, it covers them.
TEST_F(GroundSorting, ABarrelHidesACreatureOrACorpseBehindItAndNotOneInFront) {
    const BarrelView& barrel = *BarrelClientRegistry::Instance->Views().begin()->second;
    const SpriteRenderer& sprite = *barrel.Owner().Get<SpriteRenderer>();
    const Vec2 foot = barrel.Owner().Position2D();
    const std::optional<Place> wolfBefore = WolfAt(900, foot - Vec2(0, 0.4f));
    const std::optional<Place> wolfBehind = WolfAt(903, foot + Vec2(0, 0.4f));
    ASSERT_TRUE(wolfBefore && wolfBehind);
    EXPECT_TRUE(wolfBefore->IsInFrontOf(PlaceOf(sprite)));
    EXPECT_TRUE(PlaceOf(sprite).IsInFrontOf(*wolfBehind));

    const auto corpseAt = [&](int32_t id, Vec2 at) -> Place {
        server.Client().Send(CorpseDeltaMsg{.serverTime = 10,
                                            .items = std::vector{CorpseState{.id = id,
                                                                             .pos = at,
                                                                             .npcName = "Волк",
                                                                             .viewPath = "Prefabs/Трупы/Труп_волка",
                                                                             .spawnTime = 1,
                                                                             .destroyTime = 100}}});
        CorpseView* corpse = nullptr;
        EXPECT_TRUE(RunUntil([&] { return CorpseClientRegistry::Instance->TryGetView(id, corpse); }));
        RunFrames(2);
        return corpse ? FigureOf(corpse->Owner()) : Place(sprite, barrel.Owner());
    };
    EXPECT_TRUE(corpseAt(901, foot - Vec2(0, 0.4f)).IsInFrontOf(PlaceOf(sprite)));
    EXPECT_TRUE(PlaceOf(sprite).IsInFrontOf(corpseAt(902, foot + Vec2(0, 0.4f))));
}

// The camp's turrets and its hired fighter stand among the decor too: behind a barrel, or a house, it covers them.
TEST_F(GroundSorting, ABarrelHidesATurretOrAFighterBehindItAndNotOneInFront) {
    const BarrelView& barrel = *BarrelClientRegistry::Instance->Views().begin()->second;
    const SpriteRenderer& sprite = *barrel.Owner().Get<SpriteRenderer>();
    const Vec2 foot = barrel.Owner().Position2D();
    const auto allyAt = [&](int32_t id, std::string name, Vec2 at) -> std::optional<Place> {
        TcpGameClient::Instatnce->OnAllyNpcSpawn.Raise(
            AllyNpcSpawnMsg{.serverTime = server.Now().count(),
                            .items = std::vector{AllyNpcState{.id = id,
                                                              .pos = at,
                                                              .alive = true,
                                                              .hp = 100,
                                                              .hpMax = 100,
                                                              .displayName = name,
                                                              .level = 1,
                                                              .isTurret = name == "Турель"}}});
        RunFrames(3);
        const auto& views = AllyNpcClientRegistry::Instance->Views();
        const auto found = views.find(id);
        if (found == views.end() || !found->second) return std::nullopt;
        return FigureOf(found->second->Owner());
    };
    for (const auto& [id, name] : {std::pair(910, "Турель"), {920, "Наёмник"}}) {
        const std::optional<Place> before = allyAt(id, name, foot - Vec2(0, 0.4f));
        const std::optional<Place> behind = allyAt(id + 1, name, foot + Vec2(0, 0.4f));
        ASSERT_TRUE(before && behind) << name;
        EXPECT_TRUE(before->IsInFrontOf(PlaceOf(sprite))) << name << " in front of the barrel";
        EXPECT_TRUE(PlaceOf(sprite).IsInFrontOf(*behind)) << name << " behind the barrel";
    }
}

// A house, or what else a player cannot walk through, stands among players and creatures by the line along which its
// base meets the ground, and not by the middle of its base, which tells that line only for a square footprint: beside
// the left corner of the base of the burnt-out house or of the hunters' tent, whoever stands on its near side is drawn
// over it, and whoever stands on its far side under it.
TEST_F(GroundSorting, WhatStandsOnALongFootprintHidesOnlyWhoStandsBehindTheLineOfItsBase) {
    // A cell's steps along the grid.
    const Vec2 alongX = ClientGridData::GridToWorld({1, 0}) - ClientGridData::GridToWorld({0, 0});
    const Vec2 alongY = ClientGridData::GridToWorld({0, 1}) - ClientGridData::GridToWorld({0, 0});
    int32_t wolves = 930;
    // The name, and half the footprint's cells along x and along y.
    for (const auto& [name, half] :
         {std::pair("Пепелище", Vec2(2, 2.5f)), {"Палатка (Берёзовый лагерь)", Vec2(1.5f, 2)}}) {
        const SpriteRenderer* found = nullptr;
        Scenes::Active().VisitObjects(Include::Inactive, [&](Object& object) {
            if (object.Name() != name) return false;
            found = object.Get<SpriteRenderer>();
            return true;
        });
        ASSERT_NE(found, nullptr) << name;
        const SpriteRenderer& sprite = *found;
        // Just off the lower left side of the base, higher on the screen than its middle; and just off its upper left
        // side.
        const Vec2 middle = sprite.Owner().Position2D();
        const Vec2 before = middle - (half.x + 0.05f) * alongX + (half.y - 0.1f) * alongY;
        const Vec2 behind = middle - (half.x - 0.3f) * alongX + (half.y + 0.1f) * alongY;
        ASSERT_GT(before.y, middle.y) << name;

        StandAt(before);
        EXPECT_TRUE(Figure().IsInFrontOf(PlaceOf(sprite))) << "a player in front of " << name;
        StandAt(behind);
        EXPECT_TRUE(PlaceOf(sprite).IsInFrontOf(Figure())) << "a player behind " << name;

        const std::optional<Place> wolfBefore = WolfAt(wolves++, before);
        const std::optional<Place> wolfBehind = WolfAt(wolves++, behind);
        ASSERT_TRUE(wolfBefore && wolfBehind) << name;
        EXPECT_TRUE(wolfBefore->IsInFrontOf(PlaceOf(sprite))) << "a wolf in front of " << name;
        EXPECT_TRUE(PlaceOf(sprite).IsInFrontOf(*wolfBehind)) << "a wolf behind " << name;
    }
}

// A charge on the ground stands among the players as a barrel does, its depth the ground's y on the actors' scale:
// behind a player he covers it, in front of him it covers his feet. Departs from the thrown explosives' placement,
// whose depth is y × 0.0001: on the layer that the charge shares with the figures, whose depth is y × 0.01, a charge
// there sorts as if it lay a hundredth as far from the line y = 0 as it does, over whoever stands farther back.
TEST_F(GroundSorting, AChargeOnTheGroundHidesOnlyWhoStandsBehindIt) {
    ExplosivesClient& explosives = ExplosivesClient::Instance();
    const int32_t me = TcpGameClient::Instatnce->CurrentConnectionId();
    const Vec2 here = Here();
    explosives.OnState({.id = 51, .kind = 1, .itemName = "Заряд C4", .ownerId = me, .x = here.x, .y = here.y + 0.4f});
    explosives.OnState({.id = 52, .kind = 1, .itemName = "Заряд C4", .ownerId = me, .x = here.x, .y = here.y - 0.4f});
    RunFrames();
    const SpriteRenderer& behind = *explosives.Find(51)->Get<SpriteRenderer>();
    const SpriteRenderer& before = *explosives.Find(52)->Get<SpriteRenderer>();
    EXPECT_TRUE(Figure().IsInFrontOf(PlaceOf(behind)));
    EXPECT_TRUE(PlaceOf(before).IsInFrontOf(Figure()));
}

// A boss's warning lies over the figures on the players' layer, its disc at -998 and its ring at -997, so that a
// player sees it under his own feet; a poison puddle lies under whoever steps in it. The puddle departs from the
// fallback layer "Игрок" at -1000 that its own sorting names: there it would be drawn over the players' figures, and
// an acid stain is ground, not a warning.
TEST_F(GroundSorting, AWarningLiesOverThePlayerWhoStandsInItAndAPuddleUnderHim) {
    const Vec2 here = Here();
    TcpGameClient::Instatnce->OnBossStrikeWarning.Raise(
        BossStrikeWarningMsg{.x = here.x, .y = here.y, .radius = 2, .delay = 3});
    PoisonPuddleView& puddle = Object::Create("Лужа").Add<PoisonPuddleView>();
    puddle.Owner().SetPosition(Vec3(here, 0));
    puddle.Init(2, 3, std::nullopt);
    RunFrames();

    std::vector<const SpriteRenderer*> warning;
    for (const auto& scene : Scenes::All()) {
        for (Object& top : scene->Roots()) {
            if (!top.Get<BomberTelegraph>()) continue;
            warning.push_back(top.Part("Fill").Get<SpriteRenderer>());
            warning.push_back(top.Part("Ring").Get<SpriteRenderer>());
        }
    }
    ASSERT_EQ(warning.size(), 2u);
    for (int part = 0; part < 2; ++part) {
        SCOPED_TRACE(warning[part]->Owner().Name());
        EXPECT_EQ(warning[part]->SortingLayer(), "Игрок");
        EXPECT_EQ(warning[part]->SortingOrder(), -998 + part);
        EXPECT_TRUE(PlaceOf(*warning[part]).IsInFrontOf(Figure()));
    }
    EXPECT_TRUE(Figure().IsInFrontOf(PlaceOf(*puddle.Owner().Get<SpriteRenderer>())));
}

}  // namespace
}  // namespace cinder
