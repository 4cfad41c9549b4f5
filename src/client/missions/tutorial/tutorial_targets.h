#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/core/ui_rect.h"

/// How the tutorial's steps find and test what they point at.
namespace cinder::TutorialTargets {

/// A stick's squared deflection beyond which it counts as moved.
inline constexpr float kStickDeadZone = 0.01f;

inline UiRect* RectOf(const Object* object) {
    return object ? object->Get<UiRect>() : nullptr;
}

inline UiRect* RectOf(const Component* component) {
    return component ? component->Owner().Get<UiRect>() : nullptr;
}

inline bool IsShown(const Object* object) {
    return object && object->IsActive();
}

inline bool IsShown(const Ref<Object>& object) {
    return object && object->IsActive();
}

/// The object's rectangle while it is shown, else null.
inline UiRect* ShownRect(const Object* object) {
    return IsShown(object) ? RectOf(object) : nullptr;
}

}  // namespace cinder::TutorialTargets
