// What holds the attack loop: the mouse and the attack key on a desktop, the fire button and its aim stick on a
// touch screen.

#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/attack/attack_joystick.h"
#include "client/outlets/building_outlet.h"
#include "client/player/input/joystick.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"

namespace cinder {

Vec2 AttackButtonHandler::StickDeflection() const {
    const Joystick* stick = joystickAttack.Get();
    if (!stick || !stickJostick || !stickJostick->IsActive()) return {0, 0};
    return stick->Direction();
}

bool AttackButtonHandler::IsAimingManually() const {
    return AttackJoystick::IsAimingManually();
}

// Holding and letting go
// -----------------------------------------------------------------------------------------------

void AttackButtonHandler::StartDesktopAutoAttack() {
    // If a manual hold is already running its loop, `StartAttackLoop` does nothing and that same
    // loop carries on. Lowering the stick's flag is what makes its next pass use the automatic
    // target.
    desktopAutoAttackActive = true;
    desktopManualAttackActive = false;
    if (AttackJoystick* stick = AttackJoystick::Instance.Get()) stick->isPointerInsideJoystick = false;
    StartAttackLoop();
}

// Passing false keeps the picked target and the aim line for after the hold.
void AttackButtonHandler::StopDesktopAutoAttack() {
    desktopAutoAttackActive = false;
    StopAttackLoop(false);
}

// At most one of the two flags is set, since the automatic start clears the manual one and the
// manual start gives way to the automatic one.
void AttackButtonHandler::StopDesktopAttacks() {
    if (desktopAutoAttackActive) StopDesktopAutoAttack();
    if (desktopManualAttackActive) StopDesktopManualAttack();
}

void AttackButtonHandler::StartDesktopManualAttack() {
    if (desktopAutoAttackActive) return;
    desktopManualAttackActive = true;
    StartAttackLoop();
}

// Passing true drops the target and the aim line together with the hold.
void AttackButtonHandler::StopDesktopManualAttack() {
    desktopManualAttackActive = false;
    StopAttackLoop(true);
}

void AttackButtonHandler::KeyAttackDown() {
    // A press during a loop that the mouse or the button started leaves `keyAttackActive` false,
    // so letting the key go does not end that other hold.
    if (keyAttackActive || IsAttackLoopRunning()) return;
    if (UseDesktopMouseAim() && Service<BuildingOutlet>().IsBuildPanelOpen()) return;
    keyAttackActive = true;
    // Without a stick instance the plain loop runs and no desktop flag is set.
    if (UseDesktopMouseAim() && AttackJoystick::Instance) {
        StartDesktopAutoAttack();
    } else {
        StartAttackLoop();
    }
}

void AttackButtonHandler::KeyAttackUp() {
    if (!keyAttackActive) return;
    keyAttackActive = false;
    // Serves both branches of `KeyAttackDown`, because it stops the loop whether or not the
    // automatic flag was set.
    StopDesktopAutoAttack();
}

// Pointer events
// -------------------------------------------------------------------------------------------------------

void AttackButtonHandler::OnPointerDown(const PointerEvent& /*event*/) {
    isDragging = true;
    StartAttackLoop();
}

void AttackButtonHandler::ReleaseAttackButton(const PointerEvent& event) {
    isDragging = false;
    if (Joystick* stick = joystickAttack.Get()) stick->OnPointerUp(event);
    StopAttackLoop(true);
}

void AttackButtonHandler::OnPointerUp(const PointerEvent& event) {
    ReleaseAttackButton(event);
}

// Over the button itself the aim is automatic: the stick is hidden, so `StickDeflection` reads
// zero until the pointer leaves again.
void AttackButtonHandler::OnPointerEnter(const PointerEvent& /*event*/) {
    attackButton = true;
    if (AttackJoystick* stick = AttackJoystick::Instance.Get()) stick->isPointerInsideJoystick = false;
    if (Object* stickObject = stickJostick.Get()) stickObject->SetActive(false);
}

void AttackButtonHandler::OnPointerExit(const PointerEvent& /*event*/) {
    if (Object* stickObject = stickJostick.Get()) stickObject->SetActive(true);
    attackButton = false;
}

void AttackButtonHandler::OnDrag(const PointerEvent& event) {
    if (Joystick* stick = joystickAttack.Get()) stick->OnDrag(event);
    // During a press, leaving the button turns manual aim on and coming back turns it off, as
    // `attackButton` follows enter and exit.
    if (AttackJoystick* aim = AttackJoystick::Instance.Get(); aim && isDragging) {
        aim->isPointerInsideJoystick = !attackButton;
    }
}

void AttackButtonHandler::PressFromStick(const PointerEvent& /*event*/) {
    // Cleared so that the next `OnDrag` does not take the pointer for being over the button and
    // end the manual aim.
    attackButton = false;
    isDragging = true;
    StartAttackLoop();
}

void AttackButtonHandler::ReleaseFromStick(const PointerEvent& event) {
    attackButton = false;
    ReleaseAttackButton(event);
}

void AttackButtonHandler::EnterStick() {
    // Passing over the stick without a press must not start manual aim.
    if (AttackJoystick* stick = AttackJoystick::Instance.Get(); stick && isDragging) {
        stick->isPointerInsideJoystick = true;
    }
}

}  // namespace cinder
