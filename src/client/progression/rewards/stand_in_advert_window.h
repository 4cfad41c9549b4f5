#pragma once

#include "base/ref.h"
#include "client/progression/rewards/rewarded_advert.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;

/// The stand-in's advert on the screen: a countdown, and a button that closes it. Closed once the countdown is over,
/// it has earned its reward; closed sooner, it has not.
class StandInAdvertWindow final : public Component {
public:
    static void Describe(TypeBuilder<StandInAdvertWindow>& type);

    void Play(RewardedAdvertEvents events, StandInAdvertScript script);
    void Close();
    bool HasEarnedReward() const;

private:
    void OnFrame() override;

    RewardedAdvertEvents _events;
    StandInAdvertScript _script;
    double _startedAt = 0;
    bool _playing = false;
    Ref<Label> _countdown;
    int _shownSeconds = -1;
};

}  // namespace cinder
