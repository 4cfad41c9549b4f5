// What one request does in the stand-in where several features hear it, in a fight or with an item: the outcome is the
// same whatever order they were installed in.

#include <algorithm>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/application.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/creatures/npc_level_scaling.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/player/player_state.h"
#include "shared/protocol/messages/world/npc.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tools/standin/features/barrels.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/install.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/party.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

constexpr int32_t kForest = 3;

/// Installs the features in the order that features.inc lists them, or the other way round.
std::function<void(standin::StandIn&)> InOrder(bool reversed) {
    return [reversed](standin::StandIn& server) {
        const auto features = standin::Features();
        if (reversed) {
            for (const standin::FeatureInstall install : std::views::reverse(features)) install(server);
        } else {
            for (const standin::FeatureInstall install : features) install(server);
        }
    };
}

/// A player at the forest's entry, with the features installed in the order of the parameter: as listed, or reversed.
class EitherInstallOrder : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        player.tap = [this](MessageId id, PayloadView) { heard.push_back(id); };
        herd = standin::HerdIn(server, kForest);
        herd.pop_back();  // The boss, far off.
        ASSERT_FALSE(herd.empty());
    }

    standin::StoredSlot& Hand() { return standin::BelongingsOf(*player.character).equipment[4]; }
    int32_t HealthOf(int32_t creature) {
        const std::vector<NpcState> now = standin::HerdIn(server, kForest);
        return std::ranges::find(now, creature, &NpcState::id)->hp;
    }
    int32_t BarrelHealth(int32_t barrel) {
        const std::vector<BarrelState> now = standin::BarrelsIn(server, kForest);
        return std::ranges::find(now, barrel, &BarrelState::id)->health;
    }
    size_t Heard(MessageId id) const { return std::ranges::count(heard, id); }

    Application app;
    /// The game's data, which the stand-in reads its items and grounds from, before it starts.
    const bool mounted = Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    standin::StandIn server{standin::Options{.clock = clock, .install = InOrder(GetParam())}};
    standin::Peer& player = server.AddBot("Стрелок", kForest, standin::EntryOf(server, kForest));
    std::vector<NpcState> herd;
    std::vector<MessageId> heard;
};

// The last round of a magazine wounds the creature or the barrel that it is fired at, as every round before it, and is
// spent once: the shooter hears one count of what is left, and one shot. With the magazine empty the gun does not fire,
// and wounds nothing.
TEST_P(EitherInstallOrder, TheLastRoundWoundsAndAnEmptyGunDoesNot) {
    const NpcState& creature = herd.front();
    const int32_t armour = NpcLevelScaling::Compute(*NpcCatalog::Get(creature.kind), creature.level).armor;
    const int32_t barrel = standin::BarrelsIn(server, kForest).front().id;
    const auto shoot = [&](bool atTheBarrel) {
        if (atTheBarrel) {
            server.Deliver(player, ApplyDamageToBarrelRequestMsg{.barrelId = barrel});
        } else {
            server.Deliver(player, ApplyDamageToTargetRequestMsg{.targetNpcId = creature.id});
        }
    };
    for (const bool atTheBarrel : {false, true}) {
        SCOPED_TRACE(atTheBarrel ? "at a barrel" : "at a creature");
        Hand() = {.item = "АК-47", .amount = 1, .rounds = 1};
        const int32_t damage = standin::HandDamage(server, *player.character);
        const auto health = [&] { return atTheBarrel ? BarrelHealth(barrel) : HealthOf(creature.id); };
        int32_t before = health();
        heard.clear();
        shoot(atTheBarrel);
        EXPECT_EQ(before - health(), atTheBarrel ? damage : standin::DamageThroughArmour(damage, armour));
        EXPECT_EQ(Hand().rounds, 0);
        EXPECT_EQ(Heard(WeaponAmmoDeltaMsg::kId), 1u);
        EXPECT_EQ(Heard(PlayShootSoundMsg::kId), 1u);

        before = health();
        heard.clear();
        shoot(atTheBarrel);
        EXPECT_EQ(health(), before) << "the magazine is empty";
        EXPECT_EQ(Heard(WeaponAmmoDeltaMsg::kId), 1u);
        EXPECT_EQ(Heard(PlayShootSoundMsg::kId), 0u);
    }
}

// A grenade takes its item's explosion damage off each creature within its item's radius where it lands, less what the
// creature's armour at its level wards off, as a blow does: the laboratory's soldier keeps most of his health, the
// forest's creature dies and its experience goes to the thrower. A creature beyond the radius is untouched, and one who
// lies downed throws nothing.
TEST_P(EitherInstallOrder, AGrenadeWoundsTheCreaturesWithinItsRadiusThroughTheirArmour) {
    constexpr int32_t kLaboratory = 8;
    constexpr int32_t kSoldier = 9;
    const ItemDef& grenade = *standin::ItemNamed(server, "Граната");
    ASSERT_GT(grenade.explosionDamage, 0);
    for (const int32_t scene : {kLaboratory, kForest}) {
        SCOPED_TRACE(scene);
        std::vector<NpcState> near = standin::HerdIn(server, scene);
        near.pop_back();  // The boss, far off.
        const auto target = scene == kLaboratory ? std::ranges::find(near, kSoldier, &NpcState::kind) : near.begin();
        ASSERT_NE(target, near.end());
        const auto beyond = std::ranges::find_if(near, [&](const NpcState& other) {
            return Distance(other.pos, target->pos) > grenade.explosionRadius + 2;
        });
        ASSERT_NE(beyond, near.end());
        const int32_t armour = NpcLevelScaling::Compute(*NpcCatalog::Get(target->kind), target->level).armor;
        const auto health = [&](int32_t id) {
            const std::vector<NpcState> now = standin::HerdIn(server, scene);
            return std::ranges::find(now, id, &NpcState::id)->hp;
        };

        player.character->scene = scene;
        player.character->position = target->pos + Vec2(1, 0);
        standin::BelongingsOf(*player.character).inventory[0] = {.item = "Граната", .amount = 1};
        const int32_t experience = player.character->State<standin::Progress>().experience;
        server.Deliver(player, ExplosiveUseRequestMsg{.targetX = target->pos.x, .targetY = target->pos.y});
        clock->Advance(1s);
        server.Poll();

        const int32_t lost = standin::DamageThroughArmour(grenade.explosionDamage, armour);
        const bool killed = lost >= target->hp;
        EXPECT_EQ(target->hp - health(target->id), std::min(lost, target->hp));
        EXPECT_EQ(health(beyond->id), beyond->hp);
        EXPECT_EQ(killed, scene == kForest);
        EXPECT_EQ(player.character->State<standin::Progress>().experience - experience,
                  killed ? NpcLevelScaling::Compute(*NpcCatalog::Get(target->kind), target->level).experience : 0);
    }

    // One who lies downed throws nothing.
    std::vector<NpcState> near = standin::HerdIn(server, kForest);
    const NpcState& living = *std::ranges::find_if(near, &NpcState::alive);
    player.character->scene = kForest;
    player.character->position = living.pos + Vec2(1, 0);
    standin::BelongingsOf(*player.character).inventory[0] = {.item = "Граната", .amount = 1};
    standin::DownPlayer(server, player, "Волк");
    server.Deliver(player, ExplosiveUseRequestMsg{.targetX = living.pos.x, .targetY = living.pos.y});
    clock->Advance(1s);
    server.Poll();
    EXPECT_EQ(standin::BelongingsOf(*player.character).inventory[0].amount, 1);
    const std::vector<NpcState> after = standin::HerdIn(server, kForest);
    EXPECT_EQ(std::ranges::find(after, living.id, &NpcState::id)->hp, living.hp);
}

// An item that gives an effect gives it once it is used, and only then: not for a use of none of it, and not once it is
// all used up.
TEST_P(EitherInstallOrder, UsingATorchLightsItOnce) {
    const auto bag = [&]() -> standin::StoredSlot& { return standin::BelongingsOf(*player.character).inventory[0]; };
    bag() = {.item = "Факел", .amount = 1};
    server.Deliver(player, InventoryUseItemRequest{.slotId = 0, .amount = 0});
    EXPECT_EQ(Heard(ActiveEffectUpsertMsg::kId), 0u) << "nothing was used";
    server.Deliver(player, InventoryUseItemRequest{.slotId = 0, .amount = 1});
    EXPECT_EQ(Heard(ActiveEffectUpsertMsg::kId), 1u);
    EXPECT_TRUE(bag().IsEmpty());
    server.Deliver(player, InventoryUseItemRequest{.slotId = 0, .amount = 1});
    EXPECT_EQ(Heard(ActiveEffectUpsertMsg::kId), 1u) << "no torch was left";
}

// A quick slot shows what it holds and what of the same item is carried, so when its stack is used up, by eating or by
// a throw, the first carried stack of the item at its level takes its place. A carried stack used up stays empty, and
// so does a quick slot with nothing more of its item to take.
TEST_P(EitherInstallOrder, AQuickSlotThatRunsOutTakesTheNextCarriedStackOfItsItem) {
    struct Case {
        const char* item;
        bool thrown;
    };
    standin::Belongings& belongings = standin::BelongingsOf(*player.character);
    for (const Case& use : {Case{"Тушёнка", false}, Case{"Граната", true}}) {
        SCOPED_TRACE(use.item);
        const auto spend = [&](SlotType type, int32_t id) {
            if (use.thrown) {
                server.Deliver(player, ExplosiveUseRequestMsg{.slotType = type, .slotId = id});
            } else {
                server.Deliver(player, InventoryUseItemRequest{.slotType = type, .slotId = id, .amount = 1});
            }
        };
        standin::StoredSlot& quick = belongings.equipment[8];
        belongings.inventory.assign(belongings.inventory.size(), {});
        belongings.inventory[0] = {.item = use.item, .amount = 1, .level = 2};
        belongings.inventory[1] = {.item = "Хлеб", .amount = 1};
        belongings.inventory[2] = {.item = use.item, .amount = 3};
        belongings.inventory[3] = {.item = use.item, .amount = 1};
        quick = {.item = use.item, .amount = 1};

        spend(SlotType::Equipment, 8);
        EXPECT_EQ(quick.item, use.item);
        EXPECT_EQ(quick.amount, 3);
        EXPECT_TRUE(belongings.inventory[2].IsEmpty());
        EXPECT_EQ(belongings.inventory[0].amount, 1) << "another level";

        spend(SlotType::Inventory, 3);
        EXPECT_TRUE(belongings.inventory[3].IsEmpty());
        EXPECT_EQ(quick.amount, 3) << "a carried stack takes nothing";

        belongings.inventory[0] = {};
        for (int i = 0; i < 3; ++i) spend(SlotType::Equipment, 8);
        EXPECT_TRUE(quick.IsEmpty());
        EXPECT_EQ(belongings.inventory[1].item, "Хлеб");
        clock->Advance(2s);
        server.Poll();
    }
}

// One who arrives where the ground has no room for him, as from a file of a location whose map has changed, stands at
// its entry, and that is where those already there see him arrive.
TEST_P(EitherInstallOrder, OthersSeeANewcomerWhereTheGroundPutsHim) {
    std::vector<PlayerStateNet> seen;
    player.tap = [&](MessageId id, PayloadView payload) {
        if (id != PlayerDeltaMsg::kId) return;
        for (const PlayerStateNet& state :
             MessageCodec::Unpack<PlayerDeltaMsg>(payload).items.value_or(std::vector<PlayerStateNet>{})) {
            seen.push_back(state);
        }
    };
    const Vec2 entry = standin::EntryOf(server, kForest);
    const standin::Peer& newcomer = server.AddBot("Пришелец", kForest, entry + Vec2(-5000, 5000));
    ASSERT_EQ(newcomer.character->position, entry);
    const auto first = std::ranges::find(seen, newcomer.Id(), &PlayerStateNet::connectionId);
    ASSERT_NE(first, seen.end());
    EXPECT_EQ(Vec2(first->x, first->y), entry);
}

// The passer-by of the first scene is told as dressed, in her look and clothes, to one who sees her arrive and to one
// who asks for the players there later, whatever comes of the request last.
TEST_P(EitherInstallOrder, ThePasserByIsSeenDressed) {
    std::vector<PlayerPublicAppearanceState> looks;
    player.tap = [&](MessageId id, PayloadView payload) {
        std::optional<std::vector<PlayerPublicAppearanceState>> items;
        if (id == PlayerPublicAppearanceDeltaMsg::kId) {
            items = MessageCodec::Unpack<PlayerPublicAppearanceDeltaMsg>(payload).items;
        } else if (id == PlayerPublicAppearanceSnapshotMsg::kId) {
            items = MessageCodec::Unpack<PlayerPublicAppearanceSnapshotMsg>(payload).items;
        }
        for (const PlayerPublicAppearanceState& look : items.value_or(std::vector<PlayerPublicAppearanceState>{})) {
            looks.push_back(look);
        }
    };
    server.Deliver(player, PlayerSnapshotRequestMsg::kId);
    const standin::Peer* passerBy = server.FindPlayer("Прохожая");
    ASSERT_TRUE(passerBy);
    std::erase_if(looks, [&](const auto& look) { return look.connectionId != passerBy->Id(); });
    ASSERT_FALSE(looks.empty());
    EXPECT_EQ(looks.back().body, "Куртка");
    EXPECT_EQ(looks.back().wepon, "АК-47");
    EXPECT_EQ(looks.back().look.value_or(""), passerBy->character->look);
    EXPECT_FALSE(passerBy->character->look.empty());
}

INSTANTIATE_TEST_SUITE_P(InstallOrders, EitherInstallOrder, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Reversed" : "AsListed"; });

}  // namespace
}  // namespace cinder
