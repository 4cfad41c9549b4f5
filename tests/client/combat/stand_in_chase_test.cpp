#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "base/clock.h"
#include "engine/platform/storage/files.h"
#include "engine/scene/application.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/creatures/npc_level_scaling.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/catalogs/items/worn_gear.h"
#include "shared/catalogs/locations/location_scenes.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/support/common/temporary_folder.h"
#include "tests/support/net/net_test.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/location_ground.h"

namespace cinder {
namespace {

constexpr int32_t kLaboratory = 8;

/// The herd of the laboratory, among the walls of its halls, as the stand-in keeps it.
class StandInChase : public Net {
protected:
    void SetUp() override {
        // The locations' walk grids, which the stand-in walks creatures by.
        Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
        LogIn();
        client->OnNpcFullSnapshot.Subscribe(
            [this](const NpcFullSnapshotMsg& msg) { herd = msg.items.value_or(std::vector<NpcState>{}); });
        client->OnNpcDelta.Subscribe([this](const NpcDeltaMsg& msg) {
            for (const NpcState& state : msg.items.value_or(std::vector<NpcState>{})) {
                latest[state.id] = state;
                walked[state.id].push_back(state.pos);
                states[state.id].push_back(state);
                if (state.run) ran.insert(state.id);
            }
        });
        server.Client().character->scene = kLaboratory;
        Position() = standin::EntryOf(server, kLaboratory);
        client->SendNpcSnapshotRequest();
        ASSERT_TRUE(RunUntil([&] { return !herd.empty(); }));
        herd.pop_back();  // The boss, far off.
    }

    Vec2& Position() { return server.Client().character->position; }

    /// How long a walk along `way` from `from` is, and how far from `to` it strays.
    static std::pair<float, float> Measure(Vec2 from, const std::vector<Vec2>& way, Vec2 to) {
        float length = 0, farthest = Distance(from, to);
        for (const Vec2& corner : way) {
            length += Distance(from, corner);
            farthest = std::max(farthest, Distance(corner, to));
            from = corner;
        }
        return {length + Distance(from, to), farthest};
    }

    struct Hunt {
        int32_t id;
        Vec2 home;
        Vec2 from;
        Vec2 spot;
        float way;
    };

    /// A creature, and a place within `near` to `far` of where it is that a wall hides from it, whose way to that
    /// place on its ground, 20 round its home, is one that `fits`. He goes there at once.
    std::optional<Hunt> HuntFor(float near, float far, const std::function<bool(float, float)>& fits) {
        for (const NpcState& creature : herd) {
            const Vec2 from = *standin::LivingCreatureAt(server, kLaboratory, creature.id);
            const standin::Circle ground{creature.pos, 20};
            for (float x = -far; x <= far; x += 0.5f) {
                for (float y = -far; y <= far; y += 0.5f) {
                    const Vec2 spot = from + Vec2(x, y);
                    const float distance = Distance(spot, from);
                    if (distance < near || distance > far || !standin::IsStandable(server, kLaboratory, spot) ||
                        standin::IsShotOpen(server, kLaboratory, spot, from)) {
                        continue;
                    }
                    const auto way = standin::WayOnGround(server, kLaboratory, from, spot, ground);
                    const auto [length, strays] = Measure(from, way, spot);
                    if (fits(way.empty() ? INFINITY : length, strays)) {
                        walked[creature.id] = {from};
                        states[creature.id].clear();
                        Position() = spot;
                        return Hunt{creature.id, creature.pos, from, spot, length};
                    }
                }
            }
        }
        return std::nullopt;
    }

    bool Bitten(const Hunt& hunt) const {
        const auto found = latest.find(hunt.id);
        return found != latest.end() && found->second.attack;
    }

    std::vector<NpcState> herd;
    std::map<int32_t, NpcState> latest;
    std::map<int32_t, std::vector<Vec2>> walked;
    std::set<int32_t> ran;
    std::map<int32_t, std::vector<NpcState>> states;
};

// A hit does the damage that the striker's inventory shows, the weapon in hand's with its upgrade or a fist's 10, less
// what the creature's armour at its level wards off: damage × 100 / (armour + 100), so the soldier of the laboratory
// takes 23 of the AK's 28. A gun whose magazine is empty does not fire, and wounds nothing.
TEST_F(StandInChase, EachHitDoesTheDamageOfWhatHeHoldsLessTheCreaturesArmour) {
    standin::Character& me = *server.Client().character;
    standin::StoredSlot& hand = standin::BelongingsOf(me).equipment[4];
    const auto soldier = std::ranges::find(herd, 9, &NpcState::kind);
    ASSERT_NE(soldier, herd.end());
    const int32_t id = soldier->id;
    const int32_t armour = NpcLevelScaling::Compute(*NpcCatalog::Get(soldier->kind), soldier->level).armor;
    ASSERT_EQ(armour, 24);
    struct Case {
        standin::StoredSlot held;
        int32_t damage;  ///< As his inventory shows it.
    };
    for (const Case& each : {
             Case{{"АК-47", 1, 0, 30}, 28},
             {{"Автомат «Ветеран»", 1, 3, 30}, 42 + WornGear::UpgradeStatBonus(3)},
             {{"Нож", 1, 0, 100}, 12},
             {{}, 10},
             {{"АК-47", 1, 0, 0}, 0},
         }) {
        SCOPED_TRACE(each.held.item + " holding " + std::to_string(each.held.rounds));
        hand = each.held;
        EXPECT_EQ(standin::HandDamage(server, me), each.damage > 0 ? each.damage : 28);
        const auto health = [&] {
            const std::vector<NpcState> now = standin::HerdIn(server, kLaboratory);
            return std::ranges::find(now, id, &NpcState::id)->hp;
        };
        const int32_t before = health();
        Position() = *standin::LivingCreatureAt(server, kLaboratory, id);
        const ItemDef* weapon = standin::ItemNamed(server, each.held.item);
        if (weapon && !weapon->dist_damage) {
            client->Send(ApplyMultiDamageRequestMsg{.targetNpcIds = std::vector{id}});
        } else {
            client->Send(ApplyDamageToTargetRequestMsg{.targetNpcId = id});
        }
        RunFrames(2);
        EXPECT_EQ(before - health(), std::lround(each.damage * 100.0 / (armour + 100)));
    }
}

// A creature that has noticed nobody wanders within 4 units of its home, among the laboratory's walls too, give or take
// a slide along one: it never goes round a wall to a spot that lies near its home but far by the way there.
TEST_F(StandInChase, AWandererKeepsNearItsHome) {
    RunFor(600s);
    for (const NpcState& creature : herd) {
        float most = 0;
        for (const Vec2& step : walked[creature.id]) most = std::max(most, Distance(step, creature.pos));
        EXPECT_LE(most, 5) << creature.id;
    }
}

// A creature that hears a player behind the wall of a hall comes round by the hall's door to him, running all the way
// though the way leads it further from him than it heard him from, and bites him; every step of it is one that a
// walker takes.
TEST_F(StandInChase, ACreatureComesRoundTheWallOfAHallToThePlayerInside) {
    const auto hunt = HuntFor(4.5f, 7.5f, [](float way, float strays) { return way <= 16 && strays > 7; });
    ASSERT_TRUE(hunt) << "the laboratory's halls have walls with doors";
    EXPECT_TRUE(RunUntil([&] { return Bitten(*hunt); }, Seconds(hunt->way / 2.4f + 3)));
    const auto& seen = states[hunt->id];
    const auto bite = std::ranges::find_if(seen, &NpcState::attack);
    ASSERT_NE(bite, seen.begin());
    EXPECT_TRUE(std::all_of(seen.begin(), bite - 1, [](const NpcState& state) { return state.run; }))
        << "it kept after him";
    const auto& steps = walked[hunt->id];
    for (size_t i = 1; i < steps.size(); ++i) {
        ASSERT_TRUE(standin::IsWayOpen(server, kLaboratory, steps[i - 1], steps[i])) << steps[i].x << " " << steps[i].y;
    }
}

// One whose way round to him is longer than its ground is wide gives him up: it does not chase him, never bites him
// through the wall, and keeps to its home while he stands there.
TEST_F(StandInChase, ACreatureWhoseWayRoundIsTooLongLetsHimBe) {
    const auto hunt = HuntFor(3, 5.5f, [](float way, float) { return way > 24; });
    ASSERT_TRUE(hunt) << "the laboratory's halls have long walls";
    RunFor(10s);
    EXPECT_FALSE(ran.contains(hunt->id));
    EXPECT_FALSE(Bitten(*hunt));
    // It wanders about its home, round what stands in the way of its wandering.
    for (const Vec2& step : walked[hunt->id]) EXPECT_LE(Distance(step, hunt->home), 8) << step.x << " " << step.y;
}

// One who was chased and gets back to where he arrived in the location, on the way from the camp, is let be there: the
// creature gives him up and goes home without a bite.
TEST_F(StandInChase, ACreatureGivesUpOneWhoGetsBackToWhereHeArrived) {
    const Vec2 arrival = standin::EntryOf(server, kLaboratory);
    const NpcState& creature = herd.front();
    Position() = standin::StandableBeside(server, kLaboratory, creature.pos, 3);
    ASSERT_TRUE(RunUntil([&] { return ran.contains(creature.id); }, 2s)) << "it noticed him";
    Position() = standin::RoomNear(server, kLaboratory, arrival + Normalized(creature.pos - arrival) * 6.0f);
    ASSERT_LE(Distance(Position(), arrival), 8);
    walked[creature.id].clear();
    states[creature.id].clear();
    RunFor(10s);
    EXPECT_FALSE(std::ranges::any_of(states[creature.id], &NpcState::attack));
    EXPECT_LE(Distance(latest[creature.id].pos, creature.pos), 6) << "it went home";
    for (const Vec2& step : walked[creature.id]) EXPECT_GT(Distance(step, arrival), 10) << step.x << " " << step.y;
}

/// The stand-in by itself, with the locations' walk grids, on a clock that the test advances.
class StandInHerds : public testing::Test {
protected:
    static constexpr int32_t kForest = 3;
    static constexpr const char* kName = "Путник";

    StandInHerds() { Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack); }

    /// Polls `server` every 100 ms for `span`.
    void Run(standin::StandIn& server, Seconds span) {
        for (Seconds passed{}; passed < span; passed += 100ms) {
            clock->Advance(100ms);
            server.Poll();
        }
    }

    Application app;
    const std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
};

// Every location that keeps creatures keeps them on ground that its players walk, or swim, to from wherever they arrive
// there, and so far from each place of arrival that none of them notices a player there.
TEST_F(StandInHerds, EveryCreatureLivesWherePlayersWhoArriveWalkToIt) {
    standin::StandIn server(standin::Options{.clock = clock});
    int stocked = 0;
    for (const LocationScenes::Scene& scene : LocationScenes::All()) {
        const auto herd = standin::HerdIn(server, scene.index);
        if (herd.empty()) continue;
        ++stocked;
        for (const NpcState& creature : herd) {
            const NpcCatalogEntry* kind = NpcCatalog::Get(creature.kind);
            const bool boss = kind && kind->isBoss;
            EXPECT_TRUE(standin::IsStandable(server, scene.index, creature.pos) &&
                        standin::IsReachable(server, scene.index, creature.pos))
                << scene.name << ": " << creature.displayName << " at " << creature.pos.x << " " << creature.pos.y;
            for (const Vec2& arrival : standin::ArrivalsOf(server, scene.index)) {
                EXPECT_GT(Distance(creature.pos, arrival), boss ? 24 : 20)
                    << scene.name << ": " << creature.displayName;
            }
        }
    }
    EXPECT_GE(stocked, 20);
}

// A location's herd does not hang on where its players happen to stand when it is made. One who comes back to the
// forest after the stand-in has run a while and started again, as it does when the game is closed and opened, finds
// every creature where a newcomer finds it on the stand-in's first day, and none of them about him where he stands.
TEST_F(StandInHerds, APlayerBackInTheForestAfterARestartFindsTheHerdWhereANewcomerDoes) {
    const auto notices = [](const NpcState& creature) {
        const NpcCatalogEntry* kind = NpcCatalog::Get(creature.kind);
        return kind && kind->isBoss ? 12.0f : 8.0f;
    };

    std::vector<NpcState> fresh;
    Vec2 out{};
    {
        standin::StandIn server(standin::Options{.clock = clock});
        fresh = standin::HerdIn(server, kForest);
        ASSERT_FALSE(fresh.empty());
        // A place on the forest's paths between the packs, out of every creature's notice as far as it wanders.
        const Vec2 entry = standin::EntryOf(server, kForest);
        for (float x = 0; x <= 40 && out == Vec2(0); x += 1) {
            for (float y = -20; y <= 20 && out == Vec2(0); y += 1) {
                const Vec2 spot = entry + Vec2(x, y);
                if (Distance(spot, entry) >= 20 && standin::IsStandable(server, kForest, spot) &&
                    standin::IsReachable(server, kForest, spot) &&
                    std::ranges::all_of(fresh, [&](const NpcState& creature) {
                        return Distance(spot, creature.pos) > notices(creature) + 5;
                    })) {
                    out = spot;
                }
            }
        }
        ASSERT_NE(out, Vec2(0)) << "the forest has room between its packs";
    }

    const TemporaryFolder folder;
    {
        standin::StandIn server(standin::Options{.clock = clock, .dataFolder = folder.Path()});
        server.TokenFor(kName);
        // It runs a while: the herd of another location is made first, and the forest's is killed and comes back.
        standin::HerdIn(server, kLaboratory);
        standin::Peer& player = server.AddBot(kName, kForest, out);
        for (const NpcState& creature : standin::HerdIn(server, kForest))
            standin::HurtCreature(server, kForest, creature.id, 1000, &player);
        Run(server, 120s);
        server.Save();
    }

    standin::StandIn server(standin::Options{.clock = clock, .dataFolder = folder.Path()});
    const standin::Character& character = *server.accounts.FindCharacter(kName);
    ASSERT_EQ(character.scene, kForest);
    ASSERT_EQ(character.position, out);
    server.AddBot(kName, kForest, character.position);
    const std::vector<NpcState> herd = standin::HerdIn(server, kForest);
    ASSERT_EQ(herd.size(), fresh.size());
    for (size_t i = 0; i < herd.size(); ++i) {
        EXPECT_EQ(herd[i].pos, fresh[i].pos) << herd[i].displayName;
        EXPECT_GT(Distance(herd[i].pos, out), notices(herd[i])) << herd[i].displayName << " at his arrival";
    }
    Run(server, 1s);
    for (const NpcState& creature : herd) {
        const std::optional<Vec2> at = standin::LivingCreatureAt(server, kForest, creature.id);
        ASSERT_TRUE(at);
        EXPECT_GT(Distance(*at, out), notices(creature)) << creature.displayName << " a moment later";
    }
}

// A restart forgets none of the herd's deaths: a wolf killed a moment before it is still dead after it, and comes back
// when it would have, 45 s after it died. A state file from before the stand-in kept them finds the whole herd alive.
TEST_F(StandInHerds, AWolfKilledJustBeforeARestartStaysDeadUntilItsTimeToComeBack) {
    const TemporaryFolder folder;
    std::vector<NpcState> fresh;
    {
        standin::StandIn server(standin::Options{.clock = clock, .dataFolder = folder.Path()});
        // Nobody who has a screen is there to see it come back.
        standin::Peer& player = server.AddBot(kName, kForest, standin::EntryOf(server, kForest));
        fresh = standin::HerdIn(server, kForest);
        ASSERT_GE(fresh.size(), 2u);
        ASSERT_TRUE(standin::HurtCreature(server, kForest, fresh[0].id, 1000, &player));
        Run(server, 12s);
        server.Save();
    }
    const auto restart = [&](const std::function<void(Json&)>& age) {
        const auto file = folder.Path() / "state.json";
        Json saved = *Json::Parse(ReadFileText(file).value_or(""));
        age(saved);
        ASSERT_TRUE(ReplaceFile(file, saved.ToString(JsonLayout::Indented)));
        clock->Advance(20s);  // As long as it takes to start again.
    };

    ASSERT_NO_FATAL_FAILURE(restart([](Json&) {}));
    {
        standin::StandIn server(standin::Options{.clock = clock, .dataFolder = folder.Path()});
        server.AddBot(kName, kForest, standin::EntryOf(server, kForest));
        const std::vector<NpcState> herd = standin::HerdIn(server, kForest);
        ASSERT_EQ(herd.size(), fresh.size() - 1) << "the dead wolf has gone, and the others are there";
        EXPECT_EQ(herd[0].id, fresh[1].id);
        EXPECT_FALSE(standin::LivingCreatureAt(server, kForest, fresh[0].id));
        Run(server, 12s);
        EXPECT_EQ(standin::HerdIn(server, kForest).size(), fresh.size() - 1) << "44 s after it died";
        // It is looked at as it comes back, before it wanders off from its home.
        std::vector<NpcState> back;
        for (Seconds waited{}; waited < 1.5s && back.size() < fresh.size(); waited += 100ms) {
            Run(server, 100ms);
            back = standin::HerdIn(server, kForest);
        }
        ASSERT_EQ(back.size(), fresh.size()) << "45 s after it died";
        EXPECT_EQ(back[0].pos, fresh[0].pos);
        EXPECT_TRUE(back[0].alive);
        server.Save();
    }
    ASSERT_NO_FATAL_FAILURE(restart([](Json&) {}));
    {
        standin::StandIn server(standin::Options{.clock = clock, .dataFolder = folder.Path()});
        EXPECT_EQ(standin::HerdIn(server, kForest).size(), fresh.size()) << "no death is kept once it came back";
    }

    // A file of an older stand-in, which kept nothing of its herds.
    {
        standin::StandIn server(standin::Options{.clock = clock, .dataFolder = folder.Path()});
        standin::Peer& player = server.AddBot(kName, kForest, standin::EntryOf(server, kForest));
        ASSERT_TRUE(standin::HurtCreature(server, kForest, standin::HerdIn(server, kForest)[0].id, 1000, &player));
        server.Save();
    }
    ASSERT_NO_FATAL_FAILURE(restart([](Json& saved) {
        Json world = Json::Object();
        for (const Json::Member& member : saved["world"].Members()) {
            if (member.name != standin::creatures::HerdDeaths::kSavedAs) world.Set(member.name, member.value);
        }
        saved.Set("world", world);
    }));
    standin::StandIn server(standin::Options{.clock = clock, .dataFolder = folder.Path()});
    EXPECT_TRUE(server.accounts.FindCharacter(kName)) << "the rest of the file was read";
    const std::vector<NpcState> herd = standin::HerdIn(server, kForest);
    ASSERT_EQ(herd.size(), fresh.size());
    EXPECT_TRUE(std::ranges::all_of(herd, &NpcState::alive));
}

// A player who walks into a tree slides round it, as a game server lets him, where a creature, which finds its way by
// corners, keeps to the grid's axes: of a lattice of walks straight through the laboratory's grounds, a player stops
// dead at a fraction of the places where the rule of the axes stops him.
TEST_F(StandInChase, APlayerWhoWalksIntoWhatBlocksHimSlidesRoundIt) {
    const Vec2 entry = standin::EntryOf(server, kLaboratory);
    const auto stuck = [&](standin::Sliding sliding) {
        int count = 0;
        for (float x = -30; x <= 30; x += 1.5f) {
            for (float y = -30; y <= 30; y += 1.5f) {
                for (const Vec2& way : {Vec2(1, 0), Vec2(0, 1), Vec2(-0.7f, 0.7f)}) {
                    Vec2 at = entry + Vec2(x, y);
                    // From open ground only.
                    if (!standin::IsWayOpen(server, kLaboratory, at, at + way * 0.12f)) continue;
                    int still = 0;
                    for (int turn = 0; turn < 60 && still < 5; ++turn) {
                        const Vec2 next = standin::StepOnGround(server, kLaboratory, at, way * 0.12f, sliding);
                        still = Distance(next, at) < 0.01f ? still + 1 : 0;
                        at = next;
                    }
                    if (still >= 5) ++count;
                }
            }
        }
        return count;
    };
    const int alongAxes = stuck(standin::Sliding::AlongAxes);
    const int roundObstacles = stuck(standin::Sliding::RoundObstacles);
    ASSERT_GT(alongAxes, 20) << "the lattice meets walls and trees head on";
    EXPECT_LT(roundObstacles * 3, alongAxes) << roundObstacles << " of " << alongAxes;
}

}  // namespace
}  // namespace cinder
