/*
 * Declares a component that sits on an extra button and relays its pointer events to the one
 * attack handler, keeping no attack state itself.
 */
#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class AttackButtonHandler;

/// A further attack button that does what the main one does.
class AttackButtonProxy final : public Component, public PressHandler, public HoverHandler, public DragHandler {
public:
    static void Describe(TypeBuilder<AttackButtonProxy>& type);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }

    // May be left unset; `Target()` then fills it from `AttackButtonHandler::Instance` at the
    // first event.
    Ref<AttackButtonHandler> target;

private:
    AttackButtonHandler* Target();
};

}  // namespace cinder
