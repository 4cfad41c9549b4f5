#pragma once

#include <concepts>
#include <string_view>

#include "client/combat/feedback/damage_floating_text.h"
#include "client/combat/feedback/npc_floating_text.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace cinder {

class Canvas;
class Template;

/// Keeps finished floating texts for reuse, one stack of idle copies per template.
namespace FloatingTextPool {

/// At most this many idle copies wait per template; more are destroyed.
inline constexpr int kMaxParked = 48;

/// An active copy of the template under `root`: a parked one, or else a new one.
Object& Get(const Asset<Template>& source, Object& root);
/// Parks a copy, or destroys it when its template is unknown or enough are parked. A second release changes nothing.
void Release(Object* text, const Asset<Template>& source);

/// A shared world canvas of floating texts, made from its window template on first need. It takes the camera and turn
/// of the canvas whose texts it shows, or else the main camera, and that canvas's scale too unless `ownScale`, where
/// it keeps its template's, as the canvases of its texts differ in scale.
Canvas& SharedCanvas(Ref<Canvas>& canvas, std::string_view templateKey, const Canvas* source, bool ownScale = false);

/// Forgets every parked copy, before the first scene loads.
void ResetStatics();

/// Turns the other kind of animator off, so that one template serves both without both running.
template <std::derived_from<Component> Animator>
Animator& UseAnimator(Object& text) {
    if (auto* other = text.Get<DamageFloatingText>(); other && !std::same_as<Animator, DamageFloatingText>) {
        other->SetEnabled(false);
    }
    if (auto* other = text.Get<NpcFloatingText>(); other && !std::same_as<Animator, NpcFloatingText>) {
        other->SetEnabled(false);
    }
    auto& animator = text.GetOrAdd<Animator>();
    animator.SetEnabled(true);
    return animator;
}

}  // namespace FloatingTextPool

}  // namespace cinder
