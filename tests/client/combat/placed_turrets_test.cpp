#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/combat/allies/ally_npc_client_registry.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/net/tcp_game_client.h"
#include "engine/scene/object.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/client/combat/in_location.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/features/turrets.h"

namespace cinder {
namespace {

/// A turret that the player places in the first location, among the stand-in's herd.
class PlacedTurrets : public InLocation {
protected:
    void SetUp() override {
        InLocation::SetUp();
        if (HasFatalFailure()) return;
        RunFor(1s);
        TcpGameClient::Instatnce->OnAllyNpcDelta.Subscribe([this](const AllyNpcDeltaMsg& msg) {
            for (const AllyNpcState& state : msg.items.value_or(std::vector<AllyNpcState>{})) told.push_back(state);
        });
        TcpGameClient::Instatnce->OnAllyNpcFloatText.Subscribe(
            [this](const AllyNpcFloatTextMsg& msg) { floated.push_back(msg); });
    }
    /// A turret of `owner`'s beside the player, far from the herd; its id.
    int32_t PlaceBeside(standin::Peer& owner, Vec2 offset) {
        const Vec2 at = server.Client().character->position + offset;
        EXPECT_TRUE(standin::PlaceTurret(server, owner, "Турель", at, false));
        const int32_t id = standin::TurretsIn(server, Scene()).back().id;
        EXPECT_TRUE(RunUntil([&] { return View(id) != nullptr; }, 3s));
        return id;
    }
    int32_t Scene() { return server.Client().character->scene; }
    standin::creatures::Creature& Creature(int32_t id) {
        for (auto& creature : server.State<standin::creatures::Herds>().byScene[Scene()]) {
            if (creature.state.id == id) return creature;
        }
        throw std::out_of_range("no such creature");
    }
    /// The turret's view, once the client shows it.
    static AllyNpcView* View(int32_t id) {
        if (!AllyNpcClientRegistry::Instance) return nullptr;
        const auto found = AllyNpcClientRegistry::Instance->Views().find(id);
        return found == AllyNpcClientRegistry::Instance->Views().end() ? nullptr : found->second.Get();
    }
    /// The last state of the turret that the client was told of in a delta.
    std::optional<AllyNpcState> LastTold(int32_t id) const {
        for (auto it = told.rbegin(); it != told.rend(); ++it) {
            if (it->id == id) return *it;
        }
        return std::nullopt;
    }

    std::vector<AllyNpcState> told;
    std::vector<AllyNpcFloatTextMsg> floated;
    std::optional<PlacedBuildCountsResponseMsg> counts;
};

// The turret turns to a creature within its reach and fires at it once a second for its item's damage, less what the
// creature's armour wards off; the kill is its owner's. Once nothing is left in reach it stops.
TEST_F(PlacedTurrets, ATurretFiresAtACreatureWithinItsReachUntilItFalls) {
    const std::vector<NpcState> herd = standin::HerdIn(server, Scene());
    ASSERT_FALSE(herd.empty());
    const NpcState prey = herd.front();
    const ItemDef& item = *standin::ItemNamed(server, "Турель");
    // Beside it, to its right, so that it turns to its left; nothing else of the herd within its reach.
    const Vec2 at = prey.pos + Vec2(2, 0);
    for (const NpcState& other : herd) {
        if (other.id != prey.id) ASSERT_GT(Distance(other.pos, at), static_cast<float>(item.radius_damag) + 4);
    }
    // Far from him, so that the creature keeps to its home.
    server.Client().character->position = prey.pos + Vec2(40, 0);
    ASSERT_TRUE(standin::PlaceTurret(server, server.Client(), "Турель", at, false));
    const int32_t id = standin::TurretsIn(server, Scene()).front().id;
    ASSERT_TRUE(RunUntil([&] { return View(id) != nullptr; }, 3s));
    const int32_t experience = server.Client().character->State<standin::Progress>().experience;

    ASSERT_TRUE(RunUntil([&] { return LastTold(id) && LastTold(id)->attack; }, 2s));
    EXPECT_TRUE(LastTold(id)->flipX);
    RunFrames(3);
    EXPECT_LT(View(id)->Visual()->LocalScale().x, 0) << "the turret faces the creature";
    // Each shot at once takes its item's damage less the armour; the shots come a second apart.
    const int32_t shot = standin::DamageThroughArmour(item.damage, Creature(prey.id).armour);
    EXPECT_EQ((prey.hpMax - Creature(prey.id).state.hp) % shot, 0);
    std::vector<Seconds> shots;
    for (int32_t hp = Creature(prey.id).state.hp; shots.size() < 3 && Creature(prey.id).state.alive;) {
        RunFor(0.05s);
        if (Creature(prey.id).state.hp == hp) continue;
        EXPECT_EQ(hp - Creature(prey.id).state.hp, std::min(shot, hp));
        hp = Creature(prey.id).state.hp;
        shots.push_back(server.Now());
    }
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR((shots[2] - shots[1]).count(), 1, 0.11);
    EXPECT_NEAR((shots[1] - shots[0]).count(), 1, 0.11);

    ASSERT_TRUE(RunUntil([&] { return !Creature(prey.id).state.alive; }, 15s));
    EXPECT_NE(server.Client().character->State<standin::Progress>().experience, experience)
        << "the owner gains what it killed";
    EXPECT_TRUE(RunUntil([&] { return !LastTold(id)->attack; }, 1s));
}

// Another player's blows wear a turret down, each floating what it took, until it falls and is gone a moment later; its
// owner's own blows do nothing.
TEST_F(PlacedTurrets, AnotherPlayersBlowsWearATurretDownUntilItFalls) {
    standin::Peer& owner = server.AddBot("Хозяин турели", Scene(), server.Client().character->position);
    const int32_t id = PlaceBeside(owner, Vec2(1.5f, 0));
    const auto hit = [&](standin::Peer& by) {
        server.Deliver(by, ApplyDamageToAllyTurretRequestMsg{.allyNpcId = id});
        RunFrames(3);
    };
    hit(owner);
    EXPECT_FALSE(LastTold(id)) << "its owner's blow does nothing";

    // Each blow takes what his weapon does.
    const int32_t blow = standin::HandDamage(server, *server.Client().character);
    hit(server.Client());
    ASSERT_TRUE(LastTold(id));
    EXPECT_EQ(LastTold(id)->hp, LastTold(id)->hpMax - blow);
    ASSERT_EQ(floated.size(), 1u);
    EXPECT_EQ(floated.back().npcId, id);
    EXPECT_EQ(floated.back().text, "-" + std::to_string(blow));
    EXPECT_NEAR(*View(id)->HealthFill(), 1 - static_cast<float>(blow) / LastTold(id)->hpMax, 0.001f);

    while (LastTold(id)->alive) hit(server.Client());
    EXPECT_EQ(LastTold(id)->hp, 0);
    EXPECT_TRUE(View(id)->IsDead());
    EXPECT_TRUE(standin::TurretsIn(server, Scene()).empty());
    EXPECT_EQ(standin::TurretsOwned(server, owner.character->id), 0);
    RunFor(2.5s);
    EXPECT_NE(View(id), nullptr) << "it lies fallen a moment";
    EXPECT_TRUE(RunUntil([&] { return View(id) == nullptr; }, 1s));
}

// Its owner moves his turret to a free cell and takes it back into his bag; another player can do neither.
TEST_F(PlacedTurrets, ItsOwnerMovesItAndTakesItBack) {
    const int32_t id = PlaceBeside(server.Client(), Vec2(1.5f, 0));
    const Vec2 to = View(id)->Owner().Position2D() + Vec2(0, 2);
    standin::Peer& stranger = server.AddBot("Прохожий", Scene(), server.Client().character->position);
    server.Deliver(stranger,
                   BuildMoveRequestMsg{.kind = BuildPickupKind::AllyTurret, .objectId = id, .x = to.x, .y = to.y});
    server.Deliver(stranger, BuildPickupRequestMsg{.kind = BuildPickupKind::AllyTurret, .objectId = id});
    RunFrames(3);
    EXPECT_FALSE(LastTold(id));
    ASSERT_EQ(standin::TurretsIn(server, Scene()).size(), 1u);

    server.Deliver(server.Client(),
                   BuildMoveRequestMsg{.kind = BuildPickupKind::AllyTurret, .objectId = id, .x = to.x, .y = to.y});
    EXPECT_TRUE(RunUntil([&] { return Distance(View(id)->Owner().Position2D(), to) < 0.01f; }, 2s));
    EXPECT_EQ(standin::TurretsIn(server, Scene()).front().pos, to);

    server.Deliver(server.Client(), BuildPickupRequestMsg{.kind = BuildPickupKind::AllyTurret, .objectId = id});
    EXPECT_TRUE(RunUntil([&] { return View(id) == nullptr; }, 2s));
    EXPECT_TRUE(standin::TurretsIn(server, Scene()).empty());
    EXPECT_TRUE(std::ranges::any_of(standin::BelongingsOf(*server.Client().character).inventory,
                                    [](const standin::StoredSlot& slot) { return slot.item == "Турель"; }));
}

// A repair kit makes his worn turret whole again, when he stands beside it, and the gain floats over it; used on a
// whole one, on one out of his reach or on another player's, it is not spent.
TEST_F(PlacedTurrets, ARepairKitMendsHisTurretBesideHim) {
    standin::Peer& stranger = server.AddBot("Чужой", Scene(), server.Client().character->position);
    const int32_t his = PlaceBeside(server.Client(), Vec2(1, 0));
    const int32_t theirs = PlaceBeside(stranger, Vec2(-1, 0));
    auto& kits = standin::BelongingsOf(*server.Client().character).inventory[20];
    kits = {.item = "Ремкомплект", .amount = 5};
    const auto repair = [&](int32_t id) {
        server.Deliver(server.Client(),
                       InventoryUseItemRequest{.slotId = 20, .amount = 1, .repairAllyNetId = id, .repairFenceId = -1});
        RunFrames(3);
        return kits.amount;
    };
    EXPECT_EQ(repair(his), 5) << "whole";
    for (const int32_t id : {his, theirs}) {
        server.Deliver(id == his ? stranger : server.Client(), ApplyDamageToAllyTurretRequestMsg{.allyNpcId = id});
    }
    RunFrames(3);
    ASSERT_LT(LastTold(his)->hp, LastTold(his)->hpMax);
    const int32_t lost = LastTold(his)->hpMax - LastTold(his)->hp;
    EXPECT_EQ(repair(theirs), 5) << "another's";
    server.Client().character->position += Vec2(4, 0);
    EXPECT_EQ(repair(his), 5) << "out of his reach";
    server.Client().character->position -= Vec2(4, 0);
    EXPECT_EQ(repair(his), 4);
    EXPECT_EQ(LastTold(his)->hp, LastTold(his)->hpMax);
    EXPECT_NEAR(*View(his)->HealthFill(), 1, 0.001f);
    ASSERT_FALSE(floated.empty());
    EXPECT_EQ(floated.back().npcId, his);
    EXPECT_EQ(floated.back().text, "+" + std::to_string(lost));
}

// No other build goes onto a turret's cell, and no turret onto a fence's.
TEST_F(PlacedTurrets, NoOtherBuildStandsOnATurretsCell) {
    PlaceBeside(server.Client(), Vec2(1.5f, 0));
    const Vec2 at = standin::TurretsIn(server, Scene()).front().pos;
    const auto build = [&](Vec2 where, const char* item) {
        return standin::PlaceBuild(server, server.Client(), {.pos = where, .isBuild = true}, item);
    };
    for (const char* item : {"Забор", "Костёр", "Верстак", "Медпункт", "Личный ящик"})
        EXPECT_FALSE(build(at, item)) << item;
    ASSERT_TRUE(build(at + Vec2(3, 0), "Забор"));
    EXPECT_FALSE(build(at + Vec2(3, 0), "Турель"));
    EXPECT_EQ(standin::TurretsIn(server, Scene()).size(), 1u);
}

// Clearing his builds takes away every turret of his, and leaves another player's standing.
TEST_F(PlacedTurrets, ClearingHisBuildsTakesHisTurretsAway) {
    standin::Peer& neighbour = server.AddBot("Сосед", Scene(), server.Client().character->position);
    const int32_t his = PlaceBeside(server.Client(), Vec2(1.5f, 0));
    const int32_t theirs = PlaceBeside(neighbour, Vec2(-1.5f, 0));
    TcpGameClient::Instatnce->OnPlacedBuildCounts.Subscribe(
        [this](const PlacedBuildCountsResponseMsg& msg) { counts = msg; });
    server.Deliver(server.Client(), MessageId::ClearOwnedBuildsRequest);
    EXPECT_TRUE(RunUntil([&] { return View(his) == nullptr; }, 2s));
    EXPECT_NE(View(theirs), nullptr);
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->turrets, 0) << "the counts that he is sent are those left";
}

}  // namespace
}  // namespace cinder
