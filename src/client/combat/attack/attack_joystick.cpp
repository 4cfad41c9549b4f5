/*
 * Turns presses on the aim stick into manual aim, and hands the attack itself to the attack
 * button's handler.
 */
#include "client/combat/attack/attack_joystick.h"

#include "client/combat/attack/attack_button_handler.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"

namespace cinder {

void AttackJoystick::OnCreate() {
    ClaimInstance(Instance, *this);
}

void AttackJoystick::OnPointerEnter(const PointerEvent& /*event*/) {
    if (AttackButtonHandler* handler = AttackButtonHandler::Instance.Get()) handler->EnterStick();
}

void AttackJoystick::OnPointerDown(const PointerEvent& event) {
    AttackButtonHandler* handler = AttackButtonHandler::Instance.Get();
    // Raised before the loop starts, so that its first pass already aims by hand.
    isPointerInsideJoystick = true;
    if (!handler) return;
    handler->PressFromStick(event);
    if (handler->isDragging) isPointerInsideJoystick = true;
}

void AttackJoystick::OnPointerUp(const PointerEvent& event) {
    if (AttackButtonHandler* handler = AttackButtonHandler::Instance.Get()) handler->ReleaseFromStick(event);
    // Stopping the loop lowers the flag too; this line covers a missing handler.
    isPointerInsideJoystick = false;
}

}  // namespace cinder
