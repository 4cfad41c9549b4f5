/*
 * Lets a second button drive the main attack handler by passing its press, release, hover and drag
 * events on unchanged. Without a handler each event is dropped.
 */
#include "client/combat/attack/attack_button_proxy.h"

#include "client/combat/attack/attack_button_handler.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"

namespace cinder {

void AttackButtonProxy::Describe(TypeBuilder<AttackButtonProxy>& type) {
    type.Field("target", &AttackButtonProxy::target);
}

// The fallback to `Instance` is stored in `target`, so the lookup runs only while the reference is
// empty.
AttackButtonHandler* AttackButtonProxy::Target() {
    if (!target) target = AttackButtonHandler::Instance;
    return target.Get();
}

void AttackButtonProxy::OnPointerDown(const PointerEvent& event) {
    // A button switched off, as while the player lies downed, starts no attack.
    if (const Button* button = Owner().Get<Button>(); button && !button->AcceptsInput()) return;
    if (AttackButtonHandler* handler = Target()) handler->OnPointerDown(event);
}

// Unlike the press, the release is not held back by a switched-off button, so a hold begun before
// the switch-off still ends.
void AttackButtonProxy::OnPointerUp(const PointerEvent& event) {
    if (AttackButtonHandler* handler = Target()) handler->OnPointerUp(event);
}

void AttackButtonProxy::OnPointerEnter(const PointerEvent& event) {
    if (AttackButtonHandler* handler = Target()) handler->OnPointerEnter(event);
}

void AttackButtonProxy::OnPointerExit(const PointerEvent& event) {
    if (AttackButtonHandler* handler = Target()) handler->OnPointerExit(event);
}

void AttackButtonProxy::OnDrag(const PointerEvent& event) {
    if (AttackButtonHandler* handler = Target()) handler->OnDrag(event);
}

}  // namespace cinder
