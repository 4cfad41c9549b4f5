/*
 * Shares one static near-water flag among all instances: SetNearWater stores it and raises
 * OnChanged only when it differs, and an enabled controller passes it on to its button.
 */
#include "client/building/vehicles/boat_button_controller.h"

#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void BoatButtonController::Describe(TypeBuilder<BoatButtonController>& type) {
    type.Field("boatButton", &BoatButtonController::boatButton);
}

Signal<bool>& BoatButtonController::OnChanged() {
    static Signal<bool> changed;
    return changed;
}

void BoatButtonController::SetNearWater(bool value) {
    if (value == _nearWater) return;
    _nearWater = value;
    OnChanged().Raise(value);
}

void BoatButtonController::OnEnable() {
    Listen(OnChanged(), &BoatButtonController::Apply);
    // The signal reports only changes, so a controller enabled later must read the stored flag.
    Apply(_nearWater);
}

void BoatButtonController::Apply(bool near) {
    if (boatButton && boatButton->IsActiveSelf() != near) boatButton->SetActive(near);
}

}  // namespace cinder
