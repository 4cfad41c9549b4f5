/*
 * Turns the drag of one pointer over a round background into a direction at most 1 long, and moves
 * the handle to match. A press takes ownership of the stick and counts as its first drag; each
 * drag then runs through the axis lock, the dead zone and the length limit before the handle is
 * placed. Release, disabling, lost focus, pause, a blocking canvas group and a vanished touch end
 * in the same reset. Readers get the stored input, snapped to whole steps per axis where that is
 * switched on.
 */
#include "client/player/input/joystick.h"

#include <cmath>

#include "base/log.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {
namespace {

// Handle travel for a full push when there is no background to measure: direction (1, 0) with a
// range of 1 puts it 50 to the right.
constexpr float kFallbackHandleRadius = 50;

// Zero counts as negative here, so SnapFloat returns a zero value before it asks.
float SignOf(float value) {
    return value > 0 ? 1.0f : -1.0f;
}

}  // namespace

void Joystick::Describe(TypeBuilder<Joystick>& type) {
    type.Field("handleRange", &Joystick::handleRange);
    type.Field("deadZone", &Joystick::deadZone);
    type.Field("axisOptions", &Joystick::axisOptions);
    type.Field("snapX", &Joystick::snapX);
    type.Field("snapY", &Joystick::snapY);
    type.Field("background", &Joystick::background);
    type.Field("handle", &Joystick::handle);
}

void Joystick::OnStart() {
    handleRange = std::abs(handleRange);
    deadZone = std::abs(deadZone);
    baseRect = Owner().Get<UiRect>();
    canvas = Owner().FindInParents<Canvas>(Include::Inactive);
    if (!canvas) Log::Error("The Joystick is not placed inside a canvas");

    // With pivots and anchors in the middle, the anchored position (0, 0) is the centre, which
    // OnDrag and ResetInput rely on.
    if (UiRect* back = background.Get()) back->SetPivot({0.5f, 0.5f});
    if (UiRect* knob = handle.Get()) {
        knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        knob->SetPivot({0.5f, 0.5f});
        knob->SetAnchoredPosition({0, 0});
    }

    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* local = registry ? registry->LocalInput() : nullptr;
    // Only the stick that the local player's input uses is handed to the settings, and it must be
    // registered before its visibility is applied.
    if (local && local->joystick == this) {
        SettingsMenuUi::RegisterMovementJoystick(Ref<Object>(&Owner()));
        SettingsMenuUi::ApplyJoystickVisibility();
    }
}

// The release may never arrive once the application loses focus or pauses, and the stick would go
// on steering.
void Joystick::OnEnable() {
    Listen(App().OnFocus, [this](bool focused) {
        if (!focused) ResetInput();
    });
    Listen(App().OnPause, [this](bool paused) {
        if (paused) ResetInput();
    });
}

void Joystick::OnDisable() {
    ResetInput();
}

void Joystick::OnFrame() {
    // Ids below zero, NoPointer among them, match no finger, so there is nothing to look for.
    if (SettingsMenuUi::IsDesktopPlatform() || activePointerId < 0) return;
    for (const Touch& touch : Input::Touches()) {
        if (touch.fingerId == activePointerId) return;
    }
    // The finger vanished without a release.
    ResetInput();
}

void Joystick::OnInteractionChanged() {
    if (!TakesPointers()) ResetInput();
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    if (!TakesPointers()) return;
    activePointerId = event.pointerId;
    OnDrag(event);
}

void Joystick::OnDrag(const PointerEvent& event) {
    if (!TakesPointers()) return;
    // A drag without an owner adopts its pointer, so a finger still down after a reset can take
    // the stick again.
    if (activePointerId == NoPointer) activePointerId = event.pointerId;
    if (activePointerId != event.pointerId) return;
    Canvas* root = canvas.Get();
    UiRect* back = background.Get();
    if (!root || !back) return;

    cam = root->Mode() == CanvasMode::Camera ? root->GetCamera() : nullptr;
    const Vec2 centre = back->LocalToScreen(back->Area().Center());
    const Vec2 radius = back->Size() / 2.0f;
    // Pointer positions are in screen pixels, the background's size in canvas units. With a size
    // of 200 and a scale of 2, a finger 100 pixels right of the centre gives 100 / 200 = 0.5, and
    // the handle moves 0.5 * 100 = 50 units.
    const Vec2 scaled = radius * root->ScaleFactor();
    input = Vec2(scaled.x != 0 ? (event.position.x - centre.x) / scaled.x : 0,
                 scaled.y != 0 ? (event.position.y - centre.y) / scaled.y : 0);
    // Runs before the length is taken, so that a locked axis adds nothing to it: horizontally,
    // (0.6, 3) counts as 0.6 long.
    FormatInput();
    const float magnitude = Length(input);
    HandleInput(magnitude, magnitude > 0 ? input / magnitude : Vec2(0, 0), radius, cam.Get());
    // Reads the input again, since HandleInput may have zeroed or shortened it.
    if (UiRect* knob = handle.Get()) knob->SetAnchoredPosition(input * radius * handleRange);
}

// With a dead zone of 0.2, a length of 0.2 reads as zero while 0.21 passes unscaled. Beyond 1 the
// direction stays: (3, 4) becomes (0.6, 0.8).
void Joystick::HandleInput(float magnitude, Vec2 normalised, Vec2 /*radius*/, Camera* /*camera*/) {
    if (magnitude > deadZone) {
        if (magnitude > 1) input = normalised;
    } else {
        input = {0, 0};
    }
}

void Joystick::FormatInput() {
    if (axisOptions == AxisOptions::Horizontal) input.y = 0;
    if (axisOptions == AxisOptions::Vertical) input.x = 0;
}

// The angle runs from 0 (up) to 180 (down). At (0.3, 0.9) it is about 18 degrees, so the
// horizontal axis gives 0 and the vertical one 1; at 45 degrees both give 1, which makes a snapped
// diagonal longer than 1.
float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0) return value;
    if (axisOptions == AxisOptions::Both) {
        const float length = Length(input);
        // Rounding could push the quotient just past 1, where acos has no result.
        const float angle =
            length > 0 ? std::acos(std::clamp(input.y / length, -1.0f, 1.0f)) * 180.0f / 3.14159265f : 0;
        if (snapAxis == AxisOptions::Horizontal) return angle < 22.5f || angle > 157.5f ? 0.0f : SignOf(value);
        if (snapAxis == AxisOptions::Vertical) return angle > 67.5f && angle < 112.5f ? 0.0f : SignOf(value);
        return value;
    }
    return SignOf(value);
}

void Joystick::OnPointerUp(const PointerEvent& event) {
    if (activePointerId == NoPointer || activePointerId == event.pointerId) ResetInput();
}

void Joystick::ResetInput() {
    activePointerId = NoPointer;
    input = {0, 0};
    if (UiRect* knob = handle.Get()) knob->SetAnchoredPosition({0, 0});
}

void Joystick::SimulateKeyboardInput(Vec2 dir) {
    UiRect* knob = handle.Get();
    if (!knob) return;
    // Two keys at once give (1, 1), which is shortened to about (0.71, 0.71) so that the handle
    // stays within its circle.
    if (LengthSquared(dir) > 1) dir = Normalized(dir);
    const UiRect* back = background.Get();
    knob->SetAnchoredPosition(back ? dir * (back->Size() / 2.0f) * handleRange
                                   : dir * handleRange * kFallbackHandleRadius);
}

}  // namespace cinder
