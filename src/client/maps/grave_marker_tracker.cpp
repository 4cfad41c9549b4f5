/*
 * Passes corpse reports from the message handler to the main thread through a one-place slot
 * guarded by a mutex. OnServerGraves fills the slot, Tick empties it and rebuilds both lists, and
 * the getters hand out views of them. The lists themselves have no lock.
 */
#include "client/maps/grave_marker_tracker.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "base/log.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "shared/protocol/messages/items/corpse.h"

namespace cinder {
namespace {

/// The application's graves, which end with it.
struct GraveStore {
    std::mutex _pendingLock;
    std::optional<PlayerGravesMsg> _pending;
    std::vector<GraveMarkerTracker::Grave> _graves;
    std::vector<GraveMarkerTracker::Grave> _allyGraves;
};

GraveMarkerTracker::Grave FromState(const PlayerGraveState& state, double now, bool ally) {
    // Turns the remaining seconds into a deadline: with now at 100 and 30 seconds left, expireAt
    // is 130, and SecondsLeft gives 18 at 112 and 0 at 140.
    GraveMarkerTracker::Grave grave{.id = state.corpseId,
                                    .sceneIndex = state.sceneId,
                                    .pos = Vec3(state.pos, 0),
                                    .expireAt = now + state.secondsLeft};
    if (ally) grave.ownerName = state.ownerName;
    return grave;
}

}  // namespace

void GraveMarkerTracker::OnServerGraves(const PlayerGravesMsg& msg) {
    GraveStore& store = Service<GraveStore>();
    const std::scoped_lock lock(store._pendingLock);
    store._pending = msg;
}

void GraveMarkerTracker::Tick() {
    GraveStore& store = Service<GraveStore>();
    std::optional<PlayerGravesMsg> report;
    {
        const std::scoped_lock lock(store._pendingLock);
        // Taking the report out empties the slot, so it is applied once. The lock covers just this
        // swap, and the handler never waits for the rebuilding.
        report = std::exchange(store._pending, std::nullopt);
    }
    // No report leaves the lists as they were, while a report without graves goes on and empties
    // them.
    if (!report) return;
    const double now = Time::UnscaledNow();
    store._graves.clear();
    store._allyGraves.clear();
    for (const PlayerGraveState& each : report->allyGraves) store._allyGraves.push_back(FromState(each, now, true));
    for (const PlayerGraveState& each : report->graves) store._graves.push_back(FromState(each, now, false));
    Log::Info("[GraveMarker] с сервера: трупов с вещами {0}", report->graves.size());
}

// The span holds until the next Tick that applies a report, which refills the vector.
std::span<const GraveMarkerTracker::Grave> GraveMarkerTracker::Graves() {
    return Service<GraveStore>()._graves;
}

std::span<const GraveMarkerTracker::Grave> GraveMarkerTracker::AllyGraves() {
    return Service<GraveStore>()._allyGraves;
}

float GraveMarkerTracker::SecondsLeft(const Grave& grave) {
    return static_cast<float>(std::max(0.0, grave.expireAt - Time::UnscaledNow()));
}

}  // namespace cinder
