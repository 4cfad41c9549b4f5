#pragma once

#include "base/color.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

/// What a control's target graphic is multiplied by in each state. Switched off, all that the control holds takes the
/// disabled tint with it, so that none of it reads as live; in the other states the rest keeps its colour.
struct ControlTints {
    Color normal = colors::kWhite;
    Color highlighted{0.92f, 0.92f, 0.92f};
    Color pressed{0.75f, 0.75f, 0.75f};
    Color selected{0.96f, 0.96f, 0.96f};
    Color disabled{0.55f, 0.55f, 0.55f, 0.65f};
    float fadeSeconds = 0.1f;

    static void Fields(auto& field, auto& self) {
        field("normal", self.normal);
        field("highlighted", self.highlighted);
        field("pressed", self.pressed);
        field("selected", self.selected);
        field("disabled", self.disabled);
        field("fadeSeconds", self.fadeSeconds);
    }
};

enum class Transition { None, Tint };

/// What buttons, toggles, sliders and the rest share: they can be switched off, selected and reached with Tab, and they
/// show their state as a tint. A subclass that overrides a hook calls the one here.
class Control : public UiComponent,
                public PressHandler,
                public HoverHandler,
                public SelectionHandler,
                public InteractionWatcher {
public:
    /// On a phone, the least width and height in the canvas's units of a control that a finger presses. Layout groups
    /// give it at least this much room there.
    static constexpr float kFingerSide = 44;

    static void Describe(TypeBuilder<Control>& type);

    /// Whether a finger presses or drags it, so that it needs `kFingerSide` on a phone. A scrollbar does not: the
    /// finger drags what it scrolls.
    virtual bool TakesFinger() const { return true; }

    /// The control's own switch.
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Whether it is active, enabled and interactable, and no canvas group above it says otherwise.
    bool AcceptsInput() const;

    /// Unless one is set, the graphic on the control's own object.
    Graphic* TargetGraphic() const;
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    const ControlTints& Tints() const { return _tints; }
    void SetTints(const ControlTints& tints);

    /// Whether a press or the Tab key selects it.
    bool IsNavigable() const { return _navigable; }
    void SetNavigable(bool navigable) { _navigable = navigable; }
    bool IsSelected() const;
    void Select();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnSelect() override { FadeToState(); }
    void OnDeselect() override { FadeToState(); }
    void OnKeystroke(const Keystroke& keystroke) override;

protected:
    /// Return, Enter or Space, going down.
    static bool Submits(const Keystroke& keystroke);

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { FadeToState(); }

    /// Whether the event is one of the left button or a finger, and the control accepts input.
    bool Takes(const PointerEvent& event) const { return event.IsPrimary() && AcceptsInput(); }
    /// Shows the pressed tint and fades back, for a press by key.
    void Flash();

private:
    void OnFrame() final;
    void OnInteractionChanged() final { FadeToState(); }

    /// The tints of the target graphic and of the rest.
    struct Look {
        Color face = colors::kWhite;
        Color content = colors::kWhite;
    };
    /// A face tint of a live state, with which the rest only fades.
    static Look LiveLook(Color face) { return {face, colors::kWhite.WithAlpha(face.a)}; }

    Look StateLook() const;
    void FadeToState();
    void Show(Look look);

    bool _interactable = true;
    bool _navigable = true;
    Ref<Graphic> _targetGraphic;
    Transition _transition = Transition::Tint;
    ControlTints _tints;

    bool _hovered = false;
    bool _pressed = false;
    Look _shown;
    float _fadeLeft = 0;  ///< Seconds.
};

}  // namespace cinder
