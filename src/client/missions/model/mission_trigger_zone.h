#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Collider;

/// A place in a scene that ends the tracked mission when the player reaches it: the object's collider is made a
/// trigger, and a player who enters it ends the active mission when that is one of the zone's and still open.
class MissionTriggerZone final : public Component {
public:
    static void Describe(TypeBuilder<MissionTriggerZone>& type);

    bool IsMissionAllowed(int32_t missionId) const;
    /// Sends the end of the active mission when the zone may end it; whether it did.
    bool TryCompleteMissionFromZone();

    std::vector<int32_t> missionIds = {63};
    bool requireLocalPlayerOnly = true;
    bool triggerOncePerMission = true;

private:
    void OnStart() override;
    void OnEntered(const Ref<Collider>& other);

    std::set<int32_t> _triggeredMissionIds;
};

}  // namespace cinder
