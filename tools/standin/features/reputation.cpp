// Each character's reputation by region. A new character is already known in the first camp, so that part of its
// warehouse shelf is open, and a stranger everywhere else.

#include <map>

#include "shared/catalogs/progression/reputation_catalog.h"
#include "shared/protocol/messages/progression/rank_reputation.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kStartingPointsInFirstCamp = 2000;

struct Standing {
    static constexpr std::string_view kSavedAs = "reputation";

    bool given = false;
    std::map<int32_t, int32_t> points;

    static void Fields(auto& field, auto& self) {
        field("given", self.given);
        field("points", self.points);
    }
};

Standing& StandingOf(Character& character) {
    auto& standing = character.State<Standing>();
    if (!standing.given) {
        standing.given = true;
        standing.points[ReputationCatalog::Regions().front().Id] = kStartingPointsInFirstCamp;
    }
    return standing;
}

void SendSnapshot(Peer& player) {
    const Standing& standing = StandingOf(*player.character);
    ReputationSnapshotMessage snapshot;
    for (const ReputationCatalog::Region& region : ReputationCatalog::Regions()) {
        const auto found = standing.points.find(region.Id);
        snapshot.regionIds.push_back(region.Id);
        snapshot.points.push_back(found == standing.points.end() ? 0 : found->second);
        snapshot.killToday.push_back(0);
    }
    player.Send(snapshot);
}

}  // namespace

void InstallReputation(StandIn& server) {
    server.On(ReputationSnapshotRequestMessage::kId, [](Peer& player) {
        if (player.character) SendSnapshot(player);
    });
}

}  // namespace cinder::standin
