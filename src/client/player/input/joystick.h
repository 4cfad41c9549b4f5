#pragma once

#include <climits>
#include <cstdint>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class Camera;
class Canvas;
class UiRect;

/// Which axes a stick moves on.
enum class AxisOptions : int32_t { Both = 0, Horizontal = 1, Vertical = 2 };

/// The base of the on-screen sticks: a round background with a handle that one finger or the mouse drags. Its input is
/// at most 1 long, and a second finger elsewhere can neither move nor release it. The stick kinds of the HUD override
/// its start, press, release and input steps. A canvas group over it that switches its controls off switches it off
/// too: it lets go and takes no finger until the group allows it again.
class Joystick : public Component, public PressHandler, public DragHandler, public InteractionWatcher {
public:
    static constexpr int32_t NoPointer = INT32_MIN;

    static void Describe(TypeBuilder<Joystick>& type);

    float Horizontal() const { return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x; }
    float Vertical() const { return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y; }
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }

    float DeadZone() const { return deadZone; }
    void SetDeadZone(float value) { deadZone = std::abs(value); }
    void SetAxisOptions(AxisOptions options) { axisOptions = options; }
    void SetSnapX(bool snap) { snapX = snap; }
    UiRect* Background() const { return background.Get(); }
    int32_t ActivePointerId() const { return activePointerId; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }

    /// Lets go of the stick: no pointer owns it and it reads (0, 0).
    void ResetInput();
    /// Shows a direction that comes from elsewhere (keys, tap steering) on the handle, leaving the input alone.
    void SimulateKeyboardInput(Vec2 dir);

protected:
    /// The input after the dead zone; the kinds may move the background first.
    virtual void HandleInput(float magnitude, Vec2 normalised, Vec2 radius, Camera* camera);
    float SnapFloat(float value, AxisOptions snapAxis) const;
    void FormatInput();

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    float handleRange = 1;
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    Ref<UiRect> background;
    Ref<UiRect> handle;
    Ref<UiRect> baseRect;
    Ref<Canvas> canvas;
    Ref<Camera> cam;
    Vec2 input{0, 0};
    int32_t activePointerId = NoPointer;

private:
    void OnFrame() override;
    void OnInteractionChanged() override;
    bool TakesPointers() const { return CanvasGroup::AllowInteraction(Owner()); }
};

}  // namespace cinder
