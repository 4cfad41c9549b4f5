// A player travels from the camp and back, many times: to another location of its server, to his home shelter, into a
// dungeon's floor and to the arena. Once the first round of journeys has filled the caches, every round leaves as many
// objects and components as before, and the memory stays where it was, through a storm too. The camp holds a few dozen
// objects more or less according to where the player came back from, so rounds are counted whole.

#include <chrono>
#include <iterator>

#include <fmt/format.h>

#include "client/combat/indicators/enemy_edge_indicators.h"
#include "client/modes/dungeons/dungeon_client_registry.h"
#include "client/net/tcp_game_client.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tests/sturdy/seeds.h"
#include "tests/support/common/resident_memory.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/dungeons.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/weather_state.h"

namespace cinder {
namespace {

constexpr int32_t kCamp = 3;
constexpr int32_t kNearScene = 4;  ///< On the same game server.
constexpr int32_t kHome = 23;
constexpr int32_t kDungeonFloor = 22;
constexpr int32_t kArena = 18;
/// The first dungeon's fourth floor, which a new character may play.
constexpr int32_t kDungeon = 1;
constexpr int32_t kFloor = 4;
/// There and back, to each of the four places in turn, ending in the camp.
constexpr int kRound = 8;

/// What the HUD's markers of creatures out of view are made of. It keeps a marker for each one it shows at once, up to
/// a dozen, and keeps the markers it has made: how many it holds follows where the herd roams, not the journeys.
struct Markers {
    size_t objects = 0;
    size_t components = 0;

    Markers() {
        const EnemyEdgeIndicators* indicators = Scenes::FindComponent<EnemyEdgeIndicators>(Include::Inactive);
        if (!indicators) return;
        for (const Ref<EnemyEdgeIndicatorSlot>& slot : indicators->Slots()) {
            if (!slot) continue;
            slot->Owner().VisitTree(Include::Inactive, [&](const Object& object) {
                ++objects;
                components += std::ranges::distance(object.Components());
                return false;
            });
        }
    }
};

struct Census {
    Markers markers;
    size_t objects = Object::LiveCount() - markers.objects;
    size_t components = Component::LiveCount() - markers.components;
    size_t resident = ResidentBytes();
};

class SceneChanges : public Play {
protected:
    void EnterCamp() {
        ASSERT_TRUE(PlayAs());
        ASSERT_TRUE(SettleIn(kCamp));
    }

    /// A storm's first bolt loads the picture of a strike, which the weather keeps from then on: a cache that the first
    /// storm fills, whenever it comes.
    void StrikeOnce() {
        const Vec2 at = Here();
        server.Client().Send(LightningSpawnMsg{.x = at.x, .y = at.y});
        RunFor(1s);  // The bolt lasts a moment.
    }

    /// Goes to the other location; returns once the client has settled there.
    [[nodiscard]] bool Travel(int32_t scene) {
        TcpGameClient::Instatnce->SendMapScene(scene);
        return Settle(scene);
    }

    /// The server takes the player there, as it does into his shelter and into a match.
    [[nodiscard]] bool MovedTo(int32_t scene) {
        server.MoveTo(server.Client(), scene, standin::EntryOf(server, scene));
        return Settle(scene);
    }

    /// Through the dungeon window's request, with the day's attempts left, until its rooms stand.
    [[nodiscard]] bool IntoTheDungeon() {
        auto& record = server.Client().character->State<standin::DungeonRecord>();
        record.attemptsUsed = 0;
        record.maxCompletedFloor[kDungeon] = kFloor - 1;
        TcpGameClient::Instatnce->SendDungeonEnterRequest(kDungeon, kFloor);
        if (!RunUntil([] { return SettledIn(kDungeonFloor) && DungeonClientRegistry::Instance->RoomsReady(); }, 40s))
            return false;
        return Settle(kDungeonFloor);
    }

    /// The journey of this number in the round: out to a place, or back from it to the camp.
    [[nodiscard]] bool Journey(int number) {
        switch (number % kRound) {
            case 0: return Travel(kNearScene);
            case 1: return Travel(kCamp);
            case 2: return MovedTo(kHome);
            case 4: return IntoTheDungeon();
            case 5: TcpGameClient::Instatnce->SendDungeonExitRequest(); return Settle(kCamp);
            case 6: return MovedTo(kArena);
            default: return MovedTo(kCamp);
        }
    }

private:
    [[nodiscard]] bool Settle(int32_t scene) {
        if (!SettleIn(scene)) return false;
        RunFor(1s);  // What the arrival destroys is released, and what it starts has started.
        return true;
    }
};

TEST_F(SceneChanges, LeaveTheObjectCountAndTheMemoryWhereTheyWere) {
    EnterCamp();
    const int changes = (SeedCount(10) + kRound - 1) / kRound * kRound;
    int made = 0;
    StrikeOnce();
    for (; made < kRound; ++made) ASSERT_TRUE(Journey(made)) << made;
    // Cards that come within 20 s of a login, as the wounded stranger's invitation and friend request to one who is
    // through the tutorial do, wait for an answer: they come before the count.
    RunFor(21s);
    // The counted journeys go through a storm, as a long evening's do: its bolts strike about the player wherever he
    // stands.
    standin::SetWeather(server, {.raining = true});
    const Census before;
    const auto start = std::chrono::steady_clock::now();
    for (int change = 0; change < changes; ++change, ++made) {
        ASSERT_TRUE(Journey(made)) << "change " << change << ", journey " << made % kRound << " of the round";
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const Census after;

    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.components, before.components);
    EXPECT_LE(after.resident, before.resident + before.resident / 10)
        << fmt::format("{} MB before, {} MB after", before.resident >> 20, after.resident >> 20);
    RecordProperty("changes", changes);
    RecordProperty("secondsPerChange", fmt::format("{:.2f}", spent.count() / changes));
    RecordProperty("objects", static_cast<int>(after.objects));
    RecordProperty("residentBeforeMB", static_cast<int>(before.resident >> 20));
    RecordProperty("residentAfterMB", static_cast<int>(after.resident >> 20));
}

}  // namespace
}  // namespace cinder
