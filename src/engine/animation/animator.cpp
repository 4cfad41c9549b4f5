/*
 * Turns parameter values into poses, once a frame or on demand. StepAll walks a shared list of
 * enabled animators. Each Step has Start make sure that a performance exists and its layers run,
 * then advances those layers, blends them in order into one pose and hands it to the puppet. The
 * parameter values live outside the performance, so Rebind and OnEnable restart the states without
 * losing them.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "base/log.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/layer_player.h"
#include "engine/animation/puppet.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

/// The enabled animators, and those that have ceased to be since the last frame.
struct AnimatorList : std::vector<Ref<Animator>> {};

}  // namespace

/// A controller being played on a tree of objects.
struct Animator::Performance {
    Asset<AnimationController> controller;
    Puppet puppet;
    std::vector<LayerPlayer> layers;  ///< Empty until the states start.
    Pose pose, below;

    void Step(float seconds, std::span<const float> values, float unitLength) {
        pose.assign(controller->parts.Parts().size(), {});
        for (LayerPlayer& layer : layers) {
            layer.Advance(seconds, values);
            // BlendInto writes to `pose`, so what the earlier layers left is copied to `below` for
            // it to read.
            below = pose;
            layer.BlendInto(pose, below, values);
        }
        puppet.Show(pose, unitLength);
    }
};

Animator::Animator() = default;

Animator::~Animator() = default;

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Field("controller", &Animator::Controller, &Animator::SetController);
    type.Field("speed", &Animator::speed);
    type.Field("unscaledTime", &Animator::unscaledTime);
    type.Field("unitLength", &Animator::unitLength);
    // A change of controller clears the inherited rest, so a rest lasts only if it is set after
    // the controller.
    type.Field("rest", &Animator::Rest,
               [](Animator& self, std::vector<RestPlacement> rest) { self._inheritedRest = std::move(rest); });
}

void Animator::StepAll() {
    auto& animators = Service<AnimatorList>();
    // By index, because a part that a clip switches on may bring an animator of its own.
    for (size_t index = 0; index < animators.size(); ++index) {
        Animator* animator = animators[index].Get();
        if (!animator || !animator->IsActiveAndEnabled()) continue;
        Log::Guard("Animator", [&] { animator->Step(animator->unscaledTime ? Time::UnscaledDelta() : Time::Delta()); });
    }
    // The flag must match membership before the erase, or OnEnable would later skip an animator
    // that has left the list.
    for (const Ref<Animator>& animator : animators) {
        if (animator) animator->_listed = animator->IsActiveAndEnabled();
    }
    std::erase_if(animators, [](const Ref<Animator>& animator) { return !animator || !animator->_listed; });
}

void Animator::SetController(Asset<AnimationController> controller) {
    if (controller == _controller) return;
    Rebind();
    _inheritedRest.clear();
    _controller = std::move(controller);
    _values.clear();
    // Values belong to parameters by index, so they are refilled in the controller's order.
    for (const AnimationParameter& parameter : Parameters()) _values.push_back(parameter.initial);
}

std::span<const AnimationParameter> Animator::Parameters() const {
    return _controller ? _controller->parameters : std::span<const AnimationParameter>();
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const auto index = FindParameter(Parameters(), name)) _values[*index] = value;
}

int Animator::GetInt(std::string_view name) const {
    return RoundToInt(GetFloat(name));
}

float Animator::GetFloat(std::string_view name) const {
    const auto index = FindParameter(Parameters(), name);
    return index ? _values[*index] : 0;
}

void Animator::Rebind() {
    // The member is emptied before ShowRest runs, so the next Start builds a new puppet and new
    // layers.
    if (const auto ended = std::exchange(_performance, nullptr)) ended->puppet.ShowRest();
}

void Animator::Step(float seconds) {
    if (!Start()) return;
    const auto performance = _performance;
    // At a speed of 0.5, a step of 0.02 seconds moves the layers on by 0.01.
    performance->Step(seconds * speed, _values, unitLength);
}

std::string_view Animator::StateName(size_t layer) {
    const LayerPlayer* player = Layer(layer);
    return player && player->State() ? player->State()->name : std::string_view();
}

float Animator::StateLength(size_t layer) {
    const LayerPlayer* player = Layer(layer);
    return player ? player->Length(_values) : 0;
}

void Animator::OnEnable() {
    // Clearing the layers but keeping the puppet makes Start begin the states again on the parts
    // already found.
    if (_performance) _performance->layers.clear();
    // An animator switched off and on again between two StepAll calls is still listed, and must
    // not be added twice.
    if (!std::exchange(_listed, true)) Service<AnimatorList>().emplace_back(this);
}

bool Animator::Start() {
    if (!_controller) return false;
    if (!_performance) {
        // The inherited rest is moved out here, so it serves only the first puppet built after it
        // was set.
        _performance = std::make_shared<Performance>(
            Performance{_controller, Puppet(_controller->parts, Owner(), std::exchange(_inheritedRest, {}))});
    }
    if (_performance->layers.empty()) {
        for (const AnimationLayer& layer : _controller->layers)
            _performance->layers.emplace_back(layer).Advance(0, _values);
    }
    return true;
}

const LayerPlayer* Animator::Layer(size_t index) {
    return Start() && index < _performance->layers.size() ? &_performance->layers[index] : nullptr;
}

std::vector<RestPlacement> Animator::Rest() const {
    // Once a performance exists, `_inheritedRest` has been emptied into its puppet, which then has
    // to be asked instead.
    return _performance ? _performance->puppet.Rest() : _inheritedRest;
}

}  // namespace cinder
