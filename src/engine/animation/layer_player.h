#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/animation/animation_controller.h"

namespace cinder {

/// Runs one layer of a controller: which state it is in, how far along, and what is still fading out.
/// `values` are those of the controller's parameters.
class LayerPlayer {
public:
    /// `layer` must outlive the player.
    explicit LayerPlayer(const AnimationLayer& layer) : _layer(&layer) {}

    void Advance(float seconds, std::span<const float> values);
    /// Moves `pose`, which starts as a copy of `base`, to what the layer shows.
    void BlendInto(Pose& pose, const Pose& base, std::span<const float> values) const;

    /// Null while no state's condition holds.
    const AnimationState* State() const;
    /// Seconds of the state's clip; 0 without a state.
    float Length(std::span<const float> values) const;
    /// How many times the state's clip has played, with the fraction.
    double Progress() const { return _current.progress; }

private:
    struct Run {
        std::optional<size_t> state;
        double progress = 0;
        float weight = 1;
    };

    std::optional<size_t> Choose(std::span<const float> values) const;
    bool MayLeaveFor(std::optional<size_t> state) const;
    void Enter(std::optional<size_t> state);
    void Play(Run& run, float seconds, std::span<const float> values) const;
    void Fade(float seconds);

    const AnimationLayer* _layer;
    bool _started = false;
    /// What the conditions last led to. The current state differs from it after a `then`.
    std::optional<size_t> _chosen;
    Run _current;
    bool _playedThrough = false;  ///< The current clip is at its end, or passed it in the last step.
    float _fadeLength = 0;
    std::vector<Run> _fading;
};

}  // namespace cinder
