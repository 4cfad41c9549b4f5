/*
 * Offers the pond for interaction while the component is enabled and hands a press to FishingUI,
 * which decides whether a cast may start.
 */
#include "client/building/stations/fishing_zone.h"

#include "client/building/stations/fishing_ui.h"
#include "client/world/interaction/world_interaction_anchor.h"

namespace cinder {

void FishingZone::OnEnable() {
    WorldInteractionAnchor::Bind(*this);
}

void FishingZone::OnDisable() {
    WorldInteractionAnchor::Unbind(*this);
}

void FishingZone::OnInteractButton() {
    if (FishingUI* fishing = FishingUI::Instance.Get()) fishing->StartFishing();
}

}  // namespace cinder
