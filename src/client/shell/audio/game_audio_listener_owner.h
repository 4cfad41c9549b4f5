#pragma once

#include <set>
#include <span>
#include <vector>

#include "engine/scene/component.h"

namespace cinder {

class AudioListener;

/// Keeps exactly one audio listener enabled: the local player's, else the main camera's, else any other in the scene,
/// else its own, which follows the camera.
class GameAudioListenerOwner final : public Component {
public:
    static void Describe(TypeBuilder<GameAudioListenerOwner>& type);
    static void Install();
    /// Chooses now instead of within a quarter of a second.
    static void RefreshNow();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override;

    void Reconcile();
    AudioListener* Choose(std::span<AudioListener* const> listeners) const;
    static AudioListener* LocalPlayersListener();
    bool IsCandidate(AudioListener& listener) const;

    Ref<AudioListener> _fallback;
    /// Those that were disabled here, and so may be enabled again.
    std::set<Ref<AudioListener>> suppressed;
    double _nextScan = 0;
    std::vector<AudioListener*> _listeners;  ///< Kept between scans.
};

}  // namespace cinder
