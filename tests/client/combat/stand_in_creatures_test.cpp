#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#include "shared/catalogs/creatures/npc_level_scaling.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/support/net/net_test.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/features/spawn_protection.h"

namespace cinder {
namespace {

/// The herd that the stand-in keeps in the first location.
class StandInCreatures : public Net {
protected:
    void SetUp() override {
        LogIn();
        client->OnNpcFullSnapshot.Subscribe(
            [this](const NpcFullSnapshotMsg& msg) { herd = msg.items.value_or(std::vector<NpcState>{}); });
        client->OnNpcDelta.Subscribe([this](const NpcDeltaMsg& msg) {
            for (const NpcState& state : msg.items.value_or(std::vector<NpcState>{})) latest[state.id] = state;
        });
        client->OnNpcDespawn.Subscribe([this](const NpcDespawnMsg& msg) {
            for (const int32_t id : msg.ids.value_or(std::vector<int32_t>{})) despawned.push_back(id);
        });
        client->OnNpcSpawn.Subscribe(
            [this](const NpcSpawnMsg& msg) { spawned += std::ssize(msg.items.value_or(std::vector<NpcState>{})); });
        client->SendNpcSnapshotRequest();
        ASSERT_TRUE(RunUntil([&] { return !herd.empty(); }));
    }

    void Hit(int32_t id) {
        client->Send(ApplyDamageToTargetRequestMsg{.targetNpcId = id});
        RunFrames(2);
    }

    std::vector<NpcState> herd;
    std::map<int32_t, NpcState> latest;
    std::vector<int32_t> despawned;
    int spawned = 0;
};

TEST_F(StandInCreatures, WolvesWanderTakeHitsDieAndComeBack) {
    ASSERT_EQ(herd.size(), 6u);
    EXPECT_EQ(herd.back().displayName, "Раздиратель");
    const NpcState wolf = herd.front();
    EXPECT_EQ(wolf.displayName, "Волк");
    EXPECT_TRUE(wolf.alive);
    EXPECT_EQ(wolf.hpMax, 49) << "a wolf of level 1";

    // Here the game knows no items: he strikes with his fists.
    Hit(wolf.id);
    EXPECT_EQ(latest[wolf.id].hp, wolf.hpMax - 10);
    for (int hit = 0; hit < 4; ++hit) Hit(wolf.id);
    EXPECT_FALSE(latest[wolf.id].alive);
    EXPECT_EQ(latest[wolf.id].hp, 0);

    ASSERT_TRUE(RunUntil([&] { return !despawned.empty(); }, 5.5s));
    EXPECT_THAT(despawned, testing::ElementsAre(wolf.id));
    // The lone wolf lives within sight of the entry, where he stands: it does not come back before his eyes.
    RunFor(60s);
    EXPECT_EQ(spawned, 0);
    // Once he has gone out of its sight it comes back, at its home.
    Vec2& at = server.Client().character->position;
    at = wolf.pos + Vec2(32.5f, 0);
    RunFor(1s);
    EXPECT_EQ(spawned, 0) << "still within sight, to his left";
    at = wolf.pos + Vec2(0, -17);
    ASSERT_TRUE(RunUntil([&] { return spawned > 0; }, 1s));
    EXPECT_EQ(spawned, 1);
}

// A creature comes back 45 s after it died, not sooner, when nobody is there to see it.
TEST_F(StandInCreatures, AWolfThatDiedOutOfSightComesBackAfter45Seconds) {
    const NpcState wolf = herd.front();
    std::vector<NpcState> back;
    client->OnNpcSpawn.Subscribe([&](const NpcSpawnMsg& msg) { back = msg.items.value_or(std::vector<NpcState>{}); });
    server.Client().character->position = wolf.pos + Vec2(40, 0);
    ASSERT_TRUE(standin::HurtCreature(server, server.Client().character->scene, wolf.id, 1000));
    RunFor(44.5s);
    EXPECT_EQ(spawned, 0);
    ASSERT_TRUE(RunUntil([&] { return spawned > 0; }, 1s));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.front().pos, wolf.pos);
    EXPECT_EQ(back.front().hp, wolf.hpMax);
}

// Where nothing stands in the way, each pack keeps where it is wanted, and the boss on the other side, up and to the
// left, farther out than every pack, so that a newcomer who walks out meets wolves first.
TEST_F(StandInCreatures, WhereNothingStandsInTheWayTheBossKeepsBeyondEveryPack) {
    const Vec2 entry = server.Client().character->position;
    ASSERT_EQ(herd.size(), 6u);
    const NpcState& boss = herd.back();
    EXPECT_LT(boss.pos.x, entry.x);
    EXPECT_GT(boss.pos.y, entry.y);
    EXPECT_GT(herd.front().pos.x, entry.x) << "the lone wolf keeps to the right";
    for (const NpcState& wolf : herd) {
        if (&wolf != &boss) EXPECT_GT(Distance(boss.pos, entry), Distance(wolf.pos, entry));
    }
}

/// The same herd on the first location's own ground: its walk grid, and where its crowns and roofs cover the ground.
class StandInCreaturesOnTheirGround : public StandInCreatures {
protected:
    void SetUp() override {
        Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
        StandInCreatures::SetUp();
    }
};

// As a server stocks the wilds beside a camp: a new player who walks out meets two creatures at a time at most, never
// the whole herd, and none comes for him where he arrives.
TEST_F(StandInCreaturesOnTheirGround, TheHerdKeepsInPacksAwayFromTheEntry) {
    const Vec2 entry = server.Client().character->position;
    const int32_t scene = server.Client().character->scene;
    ASSERT_EQ(entry, standin::EntryOf(server, scene)) << "he came in at the location's entry";
    ASSERT_EQ(herd.size(), 6u);
    for (const NpcState& creature : herd) {
        // Its wandering and its notice, 8 or a boss's 12, reach no nearer than 8 to where he arrives.
        EXPECT_GE(Distance(creature.pos, entry), &creature == &herd.back() ? 24 : 20) << creature.displayName;
        // On the map, where a player can come up to it.
        const Vec2 room = standin::RoomNear(server, scene, creature.pos);
        EXPECT_TRUE(standin::IsStandable(server, scene, room) && Distance(room, creature.pos) < 2)
            << creature.displayName;
        EXPECT_TRUE(standin::IsReachable(server, scene, creature.pos)) << creature.displayName;
        EXPECT_TRUE(standin::IsWithinMap(server, scene, creature.pos, 4)) << creature.displayName;
    }
    // The lone wolf and the boss keep where no crown or roof covers the ground about them, where a player who comes
    // near sees them.
    for (const NpcState& creature : {herd.front(), herd.back()}) {
        for (float x = -2; x <= 2; x += 0.5f) {
            for (float y = -2; y <= 2; y += 0.5f) {
                const Vec2 at = creature.pos + Vec2(x, y);
                if (Length(Vec2(x, y)) <= 2)
                    EXPECT_FALSE(standin::IsUnderCover(server, scene, at))
                        << creature.displayName << " " << x << " " << y;
            }
        }
    }
    // The lone wolf keeps beside the way that leads a newcomer out to the right, to where the players from the next
    // location arrive: wherever it wanders, within 4 of its home, it notices him, within 8, as he walks that way.
    const auto& arrivals = standin::ArrivalsOf(server, scene);
    const Vec2 right = *std::ranges::max_element(arrivals, {}, [](Vec2 arrival) { return arrival.x; });
    ASSERT_GT(right.x, entry.x + 40);
    std::vector<Vec2> way{entry};
    std::ranges::copy(standin::WayOnGround(server, scene, entry, right), std::back_inserter(way));
    ASSERT_EQ(way.back(), right);
    float besideTheWay = INFINITY;
    for (size_t corner = 1; corner < way.size(); ++corner)
        besideTheWay = std::min(besideTheWay, DistanceToSegment(herd.front().pos, way[corner - 1], way[corner]));
    EXPECT_LE(besideTheWay + 4, 8);

    // A creature notices a player within 12 units of its home, by its wandering and its notice.
    constexpr float kNotices = 12;
    std::vector<Vec2> homes;
    for (const NpcState& creature : herd) homes.push_back(creature.pos);
    homes.pop_back();  // The boss keeps on the other side.
    const auto noticing = [&](Vec2 at) {
        return std::ranges::count_if(homes, [&](Vec2 home) { return Distance(home, at) <= kNotices; });
    };
    for (float x = -80; x <= 80; x += 1) {
        for (float y = -80; y <= 80; y += 1) ASSERT_LE(noticing(entry + Vec2(x, y)), 2) << x << " " << y;
    }

    RunFor(60s);
    for (const auto& [id, creature] : latest) EXPECT_GT(Distance(creature.pos, entry), 8) << creature.displayName;
}

TEST_F(StandInCreatures, ASeasonalEventsWildsAreStockedFromItsSpawnTable) {
    server.Client().character->scene = 41;
    herd.clear();
    client->SendNpcSnapshotRequest();
    ASSERT_TRUE(RunUntil([&] { return !herd.empty(); }));
    ASSERT_EQ(herd.size(), 6u);
    for (size_t i = 0; i + 1 < herd.size(); ++i) EXPECT_THAT(herd[i].kind, testing::AnyOf(32, 34, 68));
    EXPECT_EQ(herd.front().displayName, "Морозный волк");
    EXPECT_EQ(herd.back().displayName, "Ледяной раздиратель");
}

// A wolf whose last step stopped right at the edge of its goal, as near as a wanderer comes to it, has come there: it
// chooses where to wander next, and never stands between arriving and walking on for good.
TEST_F(StandInCreatures, AWolfThatStoppedRightAtTheEdgeOfItsGoalWandersOn) {
    const int32_t scene = server.Client().character->scene;
    standin::creatures::Creature& wolf = server.State<standin::creatures::Herds>().byScene[scene].front();
    // Far from him, where the step to its goal is exactly the reach at which its walk stops.
    wolf.home = wolf.goal = Vec2(100, 0);
    wolf.state.pos = Vec2(100, 0.2f);
    ASSERT_EQ(Distance(wolf.state.pos, wolf.goal), 0.2f);
    RunFor(30s);
    EXPECT_GT(Distance(wolf.state.pos, Vec2(100, 0.2f)), 0.5f);
}

// Each creature bites on its own cadence, for its kind's damage less what the armour wards off: two that reach a player
// bite twice as often as one.
TEST_F(StandInCreatures, EachCreatureBitesOnItsOwnCadence) {
    // The herd's first keeps alone, its second and third together.
    const auto bitesIn = [&](std::vector<NpcState> biters, Seconds span) {
        Vec2 middle{};
        for (const NpcState& biter : biters) middle += biter.pos / static_cast<float>(biters.size());
        server.Client().character->position = middle;
        RunFor(1.5s);  // Until they have come.
        const auto health = [&] { return standin::VitalsOf(server, server.Client()).hp; };
        const int32_t before = health();
        RunFor(span);
        const NpcCatalogEntry& kind = *NpcCatalog::Get(biters.front().kind);
        for (const NpcState& biter : biters) EXPECT_EQ(biter.kind, kind.kind) << "the pack is of one kind";
        const int32_t damage = standin::DamageThroughArmour(NpcLevelScaling::Compute(kind, 1).damage,
                                                            standin::VitalsOf(server, server.Client()).armour);
        EXPECT_EQ((before - health()) % damage, 0) << "each bite takes the kind's damage through the armour";
        return (before - health()) / damage;
    };
    ASSERT_EQ(herd.size(), 6u);
    const int alone = bitesIn({herd[0]}, 6s);
    EXPECT_NEAR(alone, 5, 1) << "a bite every 1.2 s";
    server.Client().character->position = {};
    standin::Heal(server, server.Client(), ItemDef{.hel = 100});
    RunFor(3s);  // The lone one goes home.
    const int together = bitesIn({herd[1], herd[2]}, 6s);
    EXPECT_NEAR(together, 2 * alone, 1);
}

// A player who arrives, by a scene change or a respawn, is safe from every creature until his location has loaded and
// the countdown that he is told of then has run out: the wolf comes up to him and waits, and bites soon after.
TEST_F(StandInCreatures, NothingBitesAPlayerBeforeHisLocationLoadsNorWhileHisProtectionLasts) {
    ASSERT_EQ(herd.size(), 6u);
    const NpcState loner = herd.front();
    const int32_t scene = server.Client().character->scene;
    const auto health = [&] { return standin::VitalsOf(server, server.Client()).hp; };
    const std::pair<const char*, std::function<void()>> arrivals[] = {
        {"a scene change", [&] { server.MoveTo(server.Client(), scene, loner.pos); }},
        {"a respawn",
         [&] {
             standin::Kill(server, server.Client(), loner.displayName);
             client->SendPacket(MessageId::DeatchSceneMsg);
             RunFrames(2);
             ASSERT_FALSE(standin::IsDead(server.Client()));
             // He comes back in the camp that serves the location, and goes out to the wolf again.
             ASSERT_NE(server.Client().character->scene, scene);
             server.MoveTo(server.Client(), scene, loner.pos);
         }},
    };
    for (const auto& [arrival, arrive] : arrivals) {
        SCOPED_TRACE(arrival);
        arrive();
        const int32_t full = health();
        RunFor(20s);
        EXPECT_EQ(health(), full) << "nothing bites him while his location loads";
        EXPECT_LE(Distance(latest[loner.id].pos, loner.pos), 2) << "the wolf came up to him";

        client->SendOwnerCoreRequest();
        RunFor(standin::kSpawnProtectionAfter + standin::kSpawnProtection - 0.2s);
        EXPECT_EQ(health(), full) << "nothing bites him while his countdown runs";
        EXPECT_TRUE(RunUntil([&] { return health() < full; }, 1.5s)) << "the wolf bites once it is over";

        // Far off, he heals and the wolf goes home.
        server.Client().character->position = {};
        standin::Heal(server, server.Client(), ItemDef{.hel = 100});
        RunFor(5s);
    }
}

// Two players side by side, each chased by a wolf of a pair, so near each other that the place to the right of the
// one is the place to the left of the other: each wolf bites its own from a place of its own, their bodies apart.
TEST_F(StandInCreatures, WolvesThatBiteTwoPlayersSideBySideStandApart) {
    ASSERT_EQ(herd.size(), 6u);
    const int32_t scene = server.Client().character->scene;
    std::vector<standin::creatures::Creature>& creatures = server.State<standin::creatures::Herds>().byScene[scene];
    standin::creatures::Creature& first = creatures[1];
    standin::creatures::Creature& second = creatures[2];
    ASSERT_EQ(first.state.kind, second.state.kind) << "the pair";
    const float radius = standin::HitMiddleOf(first.state.kind);
    standin::Peer& me = server.Client();
    standin::Peer& other = server.AddBot("Попутчик", scene);
    const auto across = [&](standin::Peer& player) {
        return std::min(radius + standin::kPlayerHitRadius, standin::creatures::BiteReach(server, *player.character));
    };
    const Vec2 middle = first.home;
    me.character->position = middle - Vec2(across(me), 0);
    other.character->position = middle + Vec2(across(other), 0);
    for (const Vec2& at : {me.character->position, other.character->position}) {
        ASSERT_TRUE(standin::IsStandable(server, scene, at) && standin::IsShotOpen(server, scene, at, middle));
    }
    // Each a hair nearer his own, on the side of the other.
    first.state.pos = middle - Vec2(0.05f, 0);
    second.state.pos = middle + Vec2(0.05f, 0);

    const auto health = [&](standin::Peer& player) { return standin::VitalsOf(server, player).hp; };
    const int32_t mine = health(me), theirs = health(other);
    int together = 0;
    for (const Seconds end = server.Now() + 3s; server.Now() < end;) {
        RunFrames(1);
        if (!first.prey || !second.prey) continue;
        ++together;
        EXPECT_EQ(first.prey, &me);
        EXPECT_EQ(second.prey, &other);
        EXPECT_GE(Distance(first.state.pos, second.state.pos), 2 * radius - 0.01f) << server.Now().count();
    }
    EXPECT_GT(together, 10) << "both came up to bite";
    EXPECT_LT(health(me), mine);
    EXPECT_LT(health(other), theirs);
}

// The client plays a creature's bite, sound and pose, when its attack begins: each bite is an attack of its own, not
// one that lasts as long as the creature stands by its prey.
TEST_F(StandInCreatures, EveryBiteIsShownAsAnAttackOfItsOwn) {
    ASSERT_EQ(herd.size(), 6u);
    const NpcState loner = herd.front();
    int attacks = 0;
    bool attacking = false;
    client->OnNpcDelta.Subscribe([&](const NpcDeltaMsg& msg) {
        for (const NpcState& state : msg.items.value_or(std::vector<NpcState>{})) {
            if (state.id != loner.id) continue;
            if (state.attack && !attacking) ++attacks;
            attacking = state.attack;
        }
    });
    server.Client().character->position = loner.pos;
    const auto health = [&] { return standin::VitalsOf(server, server.Client()).hp; };
    const int32_t before = health();
    ASSERT_TRUE(RunUntil([&] { return health() < before; }, 5s)) << "it comes and bites";
    const int32_t bite = before - health();
    ASSERT_TRUE(RunUntil([&] { return before - health() >= 4 * bite; }, 10s));
    RunFrames(2);
    EXPECT_EQ(attacks, (before - health()) / bite);
}

// What a kill brings is the kind's experience at its level; a full bar takes its owner up a level, with a skill point,
// and what is left over counts towards the next, whose bar is longer.
TEST_F(StandInCreatures, AKillBringsItsExperienceAndAFullBarALevel) {
    std::vector<PlayerFloatTextMsg> risen;
    client->OnPlayerFloatText.Subscribe([&](const PlayerFloatTextMsg& msg) { risen.push_back(msg); });
    const NpcState wolf = herd.front();
    for (int hit = 0; hit < 5; ++hit) Hit(wolf.id);
    standin::Character& me = *server.Client().character;
    const int32_t experience = NpcLevelScaling::Compute(*NpcCatalog::Get(wolf.kind), wolf.level).experience;
    EXPECT_EQ(me.State<standin::Progress>().experience, experience);
    ASSERT_EQ(risen.size(), 1u);
    EXPECT_EQ(risen[0].targetClientId, server.Client().Id());
    EXPECT_EQ(risen[0].text, "+" + std::to_string(experience) + " опыта");

    struct Case {
        int32_t level, experience, gained;
        int32_t levelAfter, experienceAfter, skillPointsAfter;
    };
    for (const Case& each : {
             Case{1, 0, 99, 1, 99, 0},
             {1, 99, 1, 2, 0, 1},
             {1, 0, 350, 3, 50, 2},
             {4, 390, 20, 5, 10, 1},
             {2, 10, 0, 2, 10, 0},
         }) {
        me.level = each.level;
        me.State<standin::Progress>() = {.experience = each.experience};
        standin::GainExperience(server, server.Client(), each.gained);
        EXPECT_EQ(me.level, each.levelAfter) << each.gained;
        EXPECT_EQ(me.State<standin::Progress>().experience, each.experienceAfter) << each.gained;
        EXPECT_EQ(me.State<standin::Progress>().skillPoints, each.skillPointsAfter) << each.gained;
    }
    EXPECT_EQ(standin::ExperienceOfLevel(1), 100);
    EXPECT_EQ(standin::ExperienceOfLevel(5), 500);
}

// A death costs a twentieth of the experience in the bar, cut to a whole number, as the death panel tells.
TEST_F(StandInCreatures, ADeathCostsATwentiethOfTheBar) {
    standin::Progress& progress = server.Client().character->State<standin::Progress>();
    progress.experience = 59;
    standin::Kill(server, server.Client(), "Волк");
    EXPECT_EQ(progress.experience, 57);
    for (const auto [before, after] : {std::pair{19, 19}, {20, 19}, {0, 0}}) {
        progress.experience = before;
        standin::LoseExperienceOnDeath(server.Client());
        EXPECT_EQ(progress.experience, after) << before;
    }
}

TEST_F(StandInCreatures, TheBossStrikesWherePlayersNearItStand) {
    std::vector<BossStrikeWarningMsg> strikes;
    client->OnBossStrikeWarning.Subscribe([&](const BossStrikeWarningMsg& msg) { strikes.push_back(msg); });
    RunFor(7s);
    EXPECT_TRUE(strikes.empty());

    const Vec2 near = herd.back().pos + Vec2(3, 0);
    server.Client().character->position = near;
    ASSERT_TRUE(RunUntil([&] { return !strikes.empty(); }, 6.5s));
    EXPECT_EQ(Vec2(strikes.back().x, strikes.back().y), near);
    EXPECT_EQ(strikes.back().delay, 2);
}

}  // namespace
}  // namespace cinder
