#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/math.h"

namespace cinder {

struct PlayerGravesMsg;

/// The server's latest report of where the local player's corpses and those of his allies lie with their items. A
/// report may arrive on any thread; the map window applies the newest one at the start of its frame, so the lists
/// change on the main thread only.
class GraveMarkerTracker {
public:
    struct Grave {
        int32_t id = 0;
        int32_t sceneIndex = 0;
        Vec3 pos{0};
        /// Only for an ally's grave.
        std::optional<std::string> ownerName;
        /// On the clock of real time.
        double expireAt = 0;
    };

    /// Replaces a report that has not been applied yet.
    static void OnServerGraves(const PlayerGravesMsg& msg);
    /// Applies the pending report, if any. Main thread.
    static void Tick();

    static std::span<const Grave> Graves();
    static std::span<const Grave> AllyGraves();
    /// Never below 0: a grave whose time ran out stays, with nothing left, until the next report.
    static float SecondsLeft(const Grave& grave);
};

}  // namespace cinder
