#include "engine/ui/controls/control.h"

#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/tab_order.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder {

void Control::Describe(TypeBuilder<Control>& type) {
    type.Base<UiComponent>();
    type.Field("interactable", &Control::IsInteractable, &Control::SetInteractable);
    type.Field("navigable", &Control::_navigable);
    type.Field("targetGraphic", &Control::_targetGraphic);
    type.Field("captionGraphic", &Control::_captionGraphic);
    type.Field("transition", &Control::_transition);
    type.Field("tints", &Control::_tints);
}

void Control::SetInteractable(bool interactable) {
    if (std::exchange(_interactable, interactable) == interactable) return;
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
    ShowTint(StateTint());
}

void Control::SetTints(const ControlTints& tints) {
    _tints = tints;
    ShowTint(StateTint());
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
    ShowTint(StateTint());
}

void Control::OnDisable() {
    if (Selection::Is(Owner())) Selection::Clear();
    _hovered = false;
    _pressed = false;
    _fadeLeft = 0;
    ShowTint(colors::kWhite);
}

void Control::Flash() {
    if (_transition == Transition::Tint) ShowTint(_tints.pressed);
    FadeToState();
}

void Control::OnFrame() {
    if (_fadeLeft <= 0) return;
    const float step = Time::UnscaledDelta();
    ShowTint(step < _fadeLeft ? Lerp(_shownTint, StateTint(), step / _fadeLeft) : StateTint());
    _fadeLeft -= step;
}

Color Control::StateTint() const {
    if (_transition == Transition::None || !IsActiveAndEnabled()) return colors::kWhite;
    if (!AcceptsInput()) return _tints.disabled;
    if (_pressed) return _tints.pressed;
    if (_hovered) return _tints.highlighted;
    return IsSelected() ? _tints.selected : _tints.normal;
}

void Control::FadeToState() {
    if (!IsActiveAndEnabled()) return;
    _fadeLeft = _tints.fadeSeconds;
    if (_fadeLeft <= 0) ShowTint(StateTint());
}

void Control::ShowTint(Color tint) {
    _shownTint = tint;
    if (Graphic* graphic = TargetGraphic()) graphic->SetTint(tint);
    if (_captionGraphic) _captionGraphic->SetTint(colors::kWhite.WithAlpha(tint.a));
}

}  // namespace cinder
