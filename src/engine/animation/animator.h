#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class LayerPlayer;
struct AnimationController;
struct AnimationParameter;
struct RestPlacement;

/// Poses the objects below it as its controller says, between the frame steps and the late steps.
/// Enabling it starts its states afresh and keeps its parameters. Without a controller it does nothing.
class Animator final : public Component {
public:
    static void Describe(TypeBuilder<Animator>& type);
    /// Steps every enabled animator by the frame's time.
    static void StepAll();

    Animator();
    ~Animator() override;

    float speed = 1;
    /// Goes on while game time is slowed or stopped.
    bool unscaledTime = false;
    /// The size of one unit of the clips among these objects: for a figure in a window, in the window's units.
    float unitLength = 1;

    const Asset<AnimationController>& Controller() const { return _controller; }
    /// Another controller brings its own parameters, and starts from the rest.
    void SetController(Asset<AnimationController> controller);

    std::span<const AnimationParameter> Parameters() const;
    // A name that the controller lacks is ignored, and reads as 0.
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
    int GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    /// Returns the parts to their rest, then looks for them anew and starts the states afresh.
    void Rebind();
    /// Moves on by `seconds` times `speed` and poses at once, also while disabled. 0 only poses.
    void Step(float seconds);

    // Of the state that a layer is in; before the first step, of the one that it would start in.
    std::string_view StateName(size_t layer = 0);
    /// Seconds, at a speed of 1.
    float StateLength(size_t layer = 0);

private:
    struct Performance;

    void OnEnable() override;

    /// Finds the parts and starts the states, if that has not been done. False without a controller.
    bool Start();
    const LayerPlayer* Layer(size_t index);
    std::vector<RestPlacement> Rest() const;

    Asset<AnimationController> _controller;
    std::vector<float> _values;
    /// Shared with a running step, during which a part's hook may replace it.
    std::shared_ptr<Performance> _performance;
    /// From the original of a clone, which may have been copied in mid-movement.
    std::vector<RestPlacement> _inheritedRest;
    bool _listed = false;
};

}  // namespace cinder
