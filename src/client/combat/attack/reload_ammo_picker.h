#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class Button;
class JournalWindowControls;
class UiRect;

/// On a reload button: a tap reloads as the button says, and a press held for a moment opens a list of the
/// ammunition that fits the weapon in the hand, from which one is chosen for the reload.
class ReloadAmmoPicker final : public Component, public PressHandler, public HoverHandler {
public:
    /// Real seconds of holding before the list opens.
    static constexpr float HoldSeconds = 0.45f;

    /// Gives every reload button of the loaded scenes a picker: those whose authored click is the plain reload.
    static void AttachToReloadButtons();
    /// Pulls `rt`, anchored at the middle of `root` with its pivot at its own bottom centre, inside `root`.
    static void KeepInside(const UiRect& root, UiRect& rt);

    void OpenMenu(const std::vector<std::tuple<std::string, int, bool>>& options);
    void AddOption(Object& parent, const std::string& ammoName, int count, bool loaded);
    void CloseMenu();
    void StopHold();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    Routine Hold();
    Routine RestoreAfterRelease();

    Ref<Button> _button;
    RoutineHandle _holdRoutine;
    Ref<Object> _menu;
    Ref<JournalWindowControls> _view;
    bool _suppressClick = false;
};

}  // namespace cinder
