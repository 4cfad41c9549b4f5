#pragma once

#include <cstdint>
#include <string>

#include "base/signal.h"
#include "engine/assets/asset.h"

namespace cinder {

class Sprite;
struct RankSnapshotMessage;
struct RankPointsUpdateMessage;

/// The local player's military rank as the server last told it: points, rank, place, and the rank's name and
/// insignia. It announces promotions and demotions, and forgets everything when the connection goes.
class RankClient {
public:
    static int32_t Points() { return State()._points; }
    static int32_t RankId() { return State()._rankId; }
    /// The rank that the points alone give; `RankId` is lower while the higher rank's places are all taken.
    static int32_t EarnedRankId() { return State()._earnedRankId; }
    static int32_t Place() { return State()._place; }
    static int32_t TotalPlayers() { return State()._totalPlayers; }
    static int32_t DecayPerDay() { return State()._decayPerDay; }
    static int32_t EarnedToday() { return State()._earnedToday; }
    static bool HasSnapshot() { return State()._hasSnapshot; }
    static Signal<>& Changed() { return State()._changed; }

    static void RequestSnapshot();
    static void OnSnapshot(const RankSnapshotMessage& snapshot);
    static void OnPointsUpdate(const RankPointsUpdateMessage& update);
    static void Reset();

    /// In the player's language; the catalog's first rank for an id it lacks.
    static std::string Name(int32_t rankId);
    static Asset<Sprite> Insignia(int32_t rankId);
    /// 0 at the top, and once the points have passed the next rank's threshold.
    static int32_t PointsToNextRank(int32_t rankId, int32_t points);

private:
    static RankClient& State();

    int32_t _points = 0;
    int32_t _rankId = 0;
    int32_t _earnedRankId = 0;
    int32_t _place = 0;
    int32_t _totalPlayers = 0;
    int32_t _decayPerDay = 0;
    int32_t _earnedToday = 0;
    bool _hasSnapshot = false;
    Signal<> _changed;
};

}  // namespace cinder
