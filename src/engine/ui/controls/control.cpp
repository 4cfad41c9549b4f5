/*
 * Keeps the state that interactive controls share and shows it as tints. Events and setters change
 * the flags, `StateLook` derives the wanted look from them, and `Show` applies a look to the
 * graphics. `FadeToState` only starts the clock for a fade, which `OnFrame` then carries out.
 */
#include "engine/ui/controls/control.h"

#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/tab_order.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder {
namespace {

/// Down to the controls within, which tint what they hold themselves.
void TintContent(const Object& object, const Graphic* face, Color tint) {
    for (const Object& child : object.Children()) {
        if (child.Get<Control>()) continue;
        // The face is left out because `Show` gives it a tint of its own, but the objects below it
        // are still visited.
        if (Graphic* graphic = child.Get<Graphic>(); graphic && graphic != face) graphic->SetTint(tint);
        TintContent(child, face, tint);
    }
}

}  // namespace

void Control::Describe(TypeBuilder<Control>& type) {
    type.Base<UiComponent>();
    type.Field("interactable", &Control::IsInteractable, &Control::SetInteractable);
    type.Field("navigable", &Control::_navigable);
    type.Field("targetGraphic", &Control::_targetGraphic);
    type.Field("transition", &Control::_transition);
    type.Field("tints", &Control::_tints);
}

void Control::SetInteractable(bool interactable) {
    if (std::exchange(_interactable, interactable) == interactable) return;
    GetRect().NoteChanged();
    if (!interactable && IsSelected()) Selection::Clear();
    FadeToState();
}

bool Control::AcceptsInput() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowInteraction(Owner());
}

Graphic* Control::TargetGraphic() const {
    return _targetGraphic ? _targetGraphic.Get() : Owner().Get<Graphic>();
}

void Control::SetTransition(Transition transition) {
    _transition = transition;
    Show(StateLook());
}

void Control::SetTints(const ControlTints& tints) {
    _tints = tints;
    Show(StateLook());
}

bool Control::IsSelected() const {
    return IsActiveAndEnabled() && Selection::Current() == &Owner();
}

void Control::Select() {
    Selection::Set(&Owner());
}

bool Control::Submits(const Keystroke& keystroke) {
    const KeyCode key = keystroke.key;
    return !keystroke.repeats && (key == KeyCode::Return || key == KeyCode::KeypadEnter || key == KeyCode::Space);
}

void Control::OnPointerDown(const PointerEvent& event) {
    if (!Takes(event)) return;
    _pressed = true;
    if (_navigable) Select();
    FadeToState();
}

void Control::OnPointerUp(const PointerEvent& event) {
    // Unlike a press, a release counts even if the control no longer accepts input; otherwise one
    // switched off while held would stay pressed.
    if (!event.IsPrimary()) return;
    _pressed = false;
    FadeToState();
}

void Control::OnPointerEnter(const PointerEvent&) {
    _hovered = true;
    FadeToState();
}

void Control::OnPointerExit(const PointerEvent&) {
    _hovered = false;
    FadeToState();
}

void Control::OnKeystroke(const Keystroke& keystroke) {
    if (keystroke.key == KeyCode::Tab) SelectNextControl(*this, keystroke.shift);
}

void Control::OnEnable() {
    GetRect().NoteChanged();
    Show(StateLook());
}

void Control::OnDisable() {
    GetRect().NoteChanged();
    // `IsSelected` also requires the control to be active and enabled, so it cannot be relied on
    // here.
    if (Selection::Is(Owner())) Selection::Clear();
    _hovered = false;
    _pressed = false;
    _fadeLeft = 0;
    Show({});
}

void Control::Flash() {
    // `_pressed` stays as it is, so the fade that follows leads from the pressed tint back to the
    // actual state. With `fadeSeconds` at 0 that state replaces the tint at once.
    if (_transition == Transition::Tint) Show(LiveLook(_tints.pressed));
    FadeToState();
}

void Control::OnFrame() {
    if (_fadeLeft <= 0) return;
    const float step = Time::UnscaledDelta();
    const Look wanted = StateLook();
    if (step < _fadeLeft) {
        // Dividing by the time left, not by the whole, keeps the pace even: with 0.1 s to go and
        // frames of 0.025 s, the shares are 1/4, 1/3 and 1/2, and then the wanted look itself is
        // shown.
        const float share = step / _fadeLeft;
        Show({Lerp(_shown.face, wanted.face, share), Lerp(_shown.content, wanted.content, share)});
    } else {
        Show(wanted);
    }
    _fadeLeft -= step;
}

Control::Look Control::StateLook() const {
    if (_transition == Transition::None || !IsActiveAndEnabled()) return {};
    // The order of these checks decides which state wins: disabled over pressed, pressed over
    // hovered, hovered over selected. Only the disabled look colours the content too.
    if (!AcceptsInput()) return {_tints.disabled, _tints.disabled};
    if (_pressed) return LiveLook(_tints.pressed);
    if (_hovered) return LiveLook(_tints.highlighted);
    return LiveLook(IsSelected() ? _tints.selected : _tints.normal);
}

void Control::FadeToState() {
    if (!IsActiveAndEnabled()) return;
    // A change during a fade starts the full time again from the look now shown, so the tint does
    // not jump.
    _fadeLeft = _tints.fadeSeconds;
    if (_fadeLeft <= 0) Show(StateLook());
}

void Control::Show(Look look) {
    _shown = look;
    Graphic* face = TargetGraphic();
    if (face) face->SetTint(look.face);
    // With a target graphic elsewhere, the graphic on the control's own object counts as content.
    // `TintContent` visits only children and would miss it.
    if (Graphic* own = Owner().Get<Graphic>(); own && own != face) own->SetTint(look.content);
    TintContent(Owner(), face, look.content);
}

}  // namespace cinder
