#pragma once

#include "engine/scene/component.h"

namespace cinder {

struct NpcBurningMsg;
struct PlayerBurningMsg;

/// Sets alight, and puts out, the players and creatures that the server says are on fire.
class BurnEffectsClient final : public Component {
public:
    void OnPlayerBurning(const PlayerBurningMsg& msg);
    void OnNpcBurning(const NpcBurningMsg& msg);

private:
    void OnFrame() override;
    void OnDestroy() override;

    bool _subscribed = false;
    Subscription _player;
    Subscription _npc;
};

}  // namespace cinder
