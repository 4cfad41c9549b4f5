// Capture points: a clan member who asks goes to the desert, where three points lie about the entry. Standing in a
// point captures it for his clan in ten seconds, a point that two clans stand in is contested, and a held point
// stores currency, which a member of the holding clan collects as gold. Who holds each point and what it stores are
// kept over a restart.

#include <map>
#include <set>
#include <string>

#include "base/text.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

using namespace std::chrono_literals;

// Runs a contest for territory on a timer: once a second Step sees which clans stand in each
// point, moves captures along, adds currency to held points and sends the result to everyone in
// the scene. Requests come in between, as Start brings a player in and Collect empties a point for
// its holder. They share the maps of CaptureRecord and CaptureProgress, keyed by point id, where
// an empty name means nobody and an entry not yet there is made empty or zero on first use.
constexpr int32_t kCaptureScene = 15;
constexpr Vec2 kEntry{23800, 0};
constexpr float kHalfSize = 2.5f;
constexpr float kCaptureSeconds = 10;
// Capture progress grows by the length of this tick, but currency by a fixed sum per tick, so a
// shorter tick keeps the capture time and fills the points faster. At 5 a tick an empty point
// reaches 1000 after 200 ticks.
constexpr Seconds kTick = 1s;
constexpr int32_t kCurrencyPerTick = 5;
constexpr int32_t kCurrencyCap = 1000;

struct PointPlace {
    int32_t id;
    Vec2 at;
};
// Owners and stock are saved under these ids, so a point given a new id starts unowned and empty.
// The entry lies inside none of the points: nobody begins a capture just by arriving.
constexpr PointPlace kPoints[] = {{3, {23794, 3}}, {5, {23806, 3}}, {7, {23800, -5}}};

/// Who holds each point and what it stores.
struct CaptureRecord {
    static constexpr std::string_view kSavedAs = "capturePoints";
    std::map<int32_t, std::string> owners;
    std::map<int32_t, int32_t> stored;

    static void Fields(auto& field, auto& self) {
        field("owners", self.owners);
        field("stored", self.stored);
    }
};

/// What runs only while the stand-in does.
struct CaptureProgress {
    std::map<int32_t, std::string> capturing;
    // Seconds counted for the clan in `capturing`; reaching kCaptureSeconds hands the point over
    // and sets this back to 0.
    std::map<int32_t, float> progress;
    std::map<int32_t, bool> contested;
};

std::string ClanOf(Peer& player) {
    return std::string(Trim(player.character->State<ClanMembership>().clan));
}

// The area is a square seen at a slant, a diamond twice as wide as it is high. Doubling y undoes
// the flattening, and the sum and difference scaled by 0.7071 are the distances along axes turned
// by 45 degrees. Straight to the side, 3 units give 2.12 and are inside, 4 give 2.83 and are
// outside; straight up, 2 units already give 2.83. The edge itself counts as inside.
bool IsInside(Vec2 centre, Vec2 position) {
    const float dx = (position.x - centre.x) * 0.70710677f;
    const float dy = (position.y - centre.y) * 2 * 0.70710677f;
    return std::abs(dy - dx) <= kHalfSize && std::abs(dx + dy) <= kHalfSize;
}

// Zero stands for no clan, so 1 is added to the remainder: ids run from 1 to 100000, and a clan
// whose remainder is 0 still differs from nobody.
int32_t GroupIdOf(const std::string& clan) {
    return clan.empty() ? 0 : static_cast<int32_t>(std::hash<std::string>{}(clan) % 100000) + 1;
}

CapturePointsSnapshotMsg Snapshot(StandIn& server) {
    CaptureRecord& record = server.State<CaptureRecord>();
    CaptureProgress& running = server.State<CaptureProgress>();
    CapturePointsSnapshotMsg snapshot{.sceneId = kCaptureScene};
    for (const PointPlace& point : kPoints) {
        const std::string& owner = record.owners[point.id];
        const std::string& capturer = running.capturing[point.id];
        snapshot.items.push_back({.pointId = point.id,
                                  .x = point.at.x,
                                  .y = point.at.y,
                                  .halfSize = kHalfSize,
                                  .ownerGroupId = GroupIdOf(owner),
                                  .ownerLeaderName = owner,
                                  .captureGroupId = GroupIdOf(capturer),
                                  .captureLeaderName = capturer,
                                  .captureProgress = running.progress[point.id],
                                  .captureDuration = kCaptureSeconds,
                                  .storedCurrency = record.stored[point.id],
                                  .contested = running.contested[point.id],
                                  .canInteract = true});
    }
    return snapshot;
}

void Step(StandIn& server) {
    CaptureRecord& record = server.State<CaptureRecord>();
    CaptureProgress& running = server.State<CaptureProgress>();
    bool changed = false;
    for (const PointPlace& point : kPoints) {
        // Clans are gathered, not players, so five members of one clan capture no faster than a
        // single one.
        std::set<std::string> clans;
        for (Peer* player : server.PlayersIn(kCaptureScene)) {
            const std::string clan = ClanOf(*player);
            if (!clan.empty() && IsInside(point.at, player->character->position)) clans.insert(clan);
        }
        running.contested[point.id] = clans.size() > 1;
        std::string& owner = record.owners[point.id];
        if (clans.size() == 1 && !EqualsIgnoreCase(*clans.begin(), owner)) {
            std::string& capturer = running.capturing[point.id];
            // Another clan alone in the point starts from zero, even if no tick saw the point
            // empty between the two.
            if (capturer != *clans.begin()) running.progress[point.id] = 0;
            capturer = *clans.begin();
            running.progress[point.id] += static_cast<float>(kTick.count());
            if (running.progress[point.id] >= kCaptureSeconds) {
                // The stock stays in the point, so the new holder can collect what gathered under
                // the old one.
                owner = capturer;
                capturer.clear();
                running.progress[point.id] = 0;
                changed = true;
            }
        } else if (clans.empty()) {
            // Of the cases that capture nothing, only an empty point loses its progress. While
            // several clans contest it, or its holder stands there alone, the count waits where it
            // was.
            running.capturing[point.id].clear();
            running.progress[point.id] = 0;
        }
        // A held point earns whether or not anyone stands in it, contested or not, and a point
        // captured just above earns in the same tick.
        if (!owner.empty() && record.stored[point.id] < kCurrencyCap) {
            record.stored[point.id] = std::min(kCurrencyCap, record.stored[point.id] + kCurrencyPerTick);
            changed = true;
        }
    }
    if (changed) server.SaveSoon();
    const CapturePointsSnapshotMsg snapshot = Snapshot(server);
    for (Peer* player : server.PlayersIn(kCaptureScene)) player->Send(snapshot);
}

void Start(StandIn& server, Peer& player) {
    if (ClanOf(player).empty()) return player.Tell("Для захвата точек нужно состоять в клане");
    // One who is already there is neither put back at the entry nor answered.
    if (player.character->scene == kCaptureScene) return;
    server.MoveTo(player, kCaptureScene, kEntry);
    player.Send(Snapshot(server));
}

void Collect(StandIn& server, Peer& player, const CapturePointCollectRequestMsg& request) {
    CaptureRecord& record = server.State<CaptureRecord>();
    CapturePointCollectResponseMsg response{.pointId = request.pointId};
    const std::string clan = ClanOf(player);
    // The id comes from the client, so it is looked up without adding an entry. The test for an
    // empty clan matters too: an unowned point has an empty owner, which would equal the clan of a
    // player who has none.
    const auto owner = record.owners.find(request.pointId);
    if (player.character->scene != kCaptureScene || owner == record.owners.end() || clan.empty() ||
        !EqualsIgnoreCase(owner->second, clan)) {
        response.info = "Эта точка не принадлежит вашему клану";
    } else if (record.stored[request.pointId] <= 0) {
        response.info = "На точке пока ничего не накоплено";
    } else {
        response.ok = true;
        // Taking the stock and zeroing it in one step makes a repeated request find nothing to
        // collect.
        response.amount = std::exchange(record.stored[request.pointId], 0);
        player.character->money += response.amount;
        player.Send(OwnerMoneyDeltaMsg{.money = player.character->money});
        response.info = "Собрано с точки: " + std::to_string(response.amount);
        server.SaveSoon();
    }
    player.Send(response);
}

}  // namespace

void InstallCapturePoints(StandIn& server) {
    server.On(MessageId::CaptureModeStartRequest, [&server](Peer& player) { Start(server, player); });
    server.On<CapturePointCollectRequestMsg>(
        [&server](Peer& player, const auto& request) { Collect(server, player, request); });
    server.Every(kTick, [&server] { Step(server); });
}

}  // namespace cinder::standin
