#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

/// The aim stick laid over the attack button. While the pointer is inside it, the player aims by hand.
class AttackJoystick final : public Component, public PressHandler, public HoverHandler {
public:
    static inline Ref<AttackJoystick> Instance;
    /// False when there is no stick.
    static bool IsAimingManually() { return Instance && Instance->isPointerInsideJoystick; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;

    bool isPointerInsideJoystick = false;

private:
    void OnCreate() override;
};

}  // namespace cinder
