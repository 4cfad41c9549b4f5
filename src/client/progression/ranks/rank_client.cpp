/*
 * Mirrors the server's word on the local player's rank in one shared object from the service
 * registry. A snapshot replaces all the figures, while a points update changes those it carries
 * and derives others from the catalog. Each change raises the signal last, so listeners read the
 * finished state.
 */
#include "client/progression/ranks/rank_client.h"

#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/progression/ranks/rank_insignia_factory.h"
#include "client/shell/localization/localized.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "shared/catalogs/progression/rank_catalog.h"
#include "shared/protocol/messages/progression/rank_reputation.h"

namespace cinder {

RankClient& RankClient::State() {
    return Service<RankClient>();
}

void RankClient::RequestSnapshot() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendRankSnapshotRequest();
}

void RankClient::OnSnapshot(const RankSnapshotMessage& snapshot) {
    RankClient& state = State();
    state._points = snapshot.points;
    state._rankId = snapshot.rankId;
    state._earnedRankId = snapshot.earnedRankId;
    state._place = snapshot.place;
    state._totalPlayers = snapshot.totalPlayers;
    // A decay below 1 counts as not told and is worked out from the points instead.
    state._decayPerDay =
        snapshot.decayPerDay >= 1 ? snapshot.decayPerDay : RankCatalog::DecayPointsFor(snapshot.points);
    state._earnedToday = snapshot.earnedToday;
    state._hasSnapshot = true;
    state._changed.RaiseToAll();
}

void RankClient::OnPointsUpdate(const RankPointsUpdateMessage& update) {
    RankClient& state = State();
    // Both comparisons need the old rank, so they must stand before `_rankId` is overwritten.
    const bool promoted = update.rankChanged && update.rankId > state._rankId;
    const bool demoted = update.rankChanged && update.rankId < state._rankId;
    state._points = update.points;
    state._rankId = update.rankId;
    state._earnedRankId = RankCatalog::GetRankIdByPoints(update.points);
    state._decayPerDay = RankCatalog::DecayPointsFor(update.points);
    // Only gains are added: +30 and then -10 raise the day's sum by 30. Place and player count
    // stay as the last snapshot gave them.
    if (update.delta > 0) state._earnedToday += update.delta;
    state._hasSnapshot = true;
    if (promoted || demoted) {
        Service<NotificationOutlet>().Say(promoted ? "rank.assigned" : "rank.demoted",
                                          [rankId = update.rankId] { return Name(rankId); });
    }
    state._changed.RaiseToAll();
}

void RankClient::Reset() {
    RankClient& state = State();
    state._points = state._rankId = state._earnedRankId = 0;
    state._place = state._totalPlayers = state._decayPerDay = state._earnedToday = 0;
    state._hasSnapshot = false;
    state._changed.RaiseToAll();
}

std::string RankClient::Name(int32_t rankId) {
    const RankDef& rank = RankCatalog::Get(rankId);
    return Localized::Pick(rank.name, rank.nameTranslations);
}

Asset<Sprite> RankClient::Insignia(int32_t rankId) {
    return RankInsigniaFactory::Get(rankId);
}

int32_t RankClient::PointsToNextRank(int32_t rankId, int32_t points) {
    const int32_t next = RankCatalog::NextThreshold(rankId);
    // With the next threshold at 500, 420 points give 80 and 500 or more give 0. A threshold below
    // 1 also gives 0.
    return next < 1 || next < points ? 0 : next - points;
}

}  // namespace cinder
