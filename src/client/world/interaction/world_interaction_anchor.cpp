/*
 * Turns one view's regions and colliders into registry hits, which the anchor owns in a list.
 * Binding, enabling and starting all end in Capture, which rebuilds that list from nothing; late
 * frames then refresh just the hits that moved or were switched.
 */
#include "client/world/interaction/world_interaction_anchor.h"

#include "engine/physics/collider.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void WorldInteractionAnchor::Describe(TypeBuilder<WorldInteractionAnchor>& type) {
    type.Field("bakedRegions", &WorldInteractionAnchor::_bakedRegions);
}

void WorldInteractionAnchor::Bind(Component& view) {
    auto& anchor = view.Owner().GetOrAdd<WorldInteractionAnchor>();
    anchor._view = view;
    anchor.SetEnabled(true);
    anchor.Capture();
}

void WorldInteractionAnchor::Unbind(Component& view) {
    if (auto* anchor = view.Owner().Get<WorldInteractionAnchor>()) {
        anchor->_hits.clear();
        anchor->SetEnabled(false);
    }
}

void WorldInteractionAnchor::DefineCircle(Component& view, float radius) {
    // Set before Bind, whose Capture reads the regions.
    view.Owner().GetOrAdd<WorldInteractionAnchor>()._bakedRegions = {
        {.origin = view.Owner(), .circle = true, .radius = radius}};
    Bind(view);
}

void WorldInteractionAnchor::OnLateFrame() {
    for (WorldInteractionRegistry::Hit& hit : _hits) {
        if (hit.Changed()) hit.Refresh();
    }
}

void WorldInteractionAnchor::Capture() {
    _hits.clear();
    // An anchor that has not been bound yet has no view and publishes nothing.
    if (!_view || !_view->IsActiveAndEnabled()) return;

    for (const Region& region : _bakedRegions) {
        if (region.origin) _hits.emplace_back(*_view, region);
    }
    for (Collider* collider : Owner().FindAllInChildren<Collider>(Include::Inactive)) {
        // A collider under a nested anchor belongs to that one, and would otherwise be published
        // twice.
        const bool isOwn = collider->Owner().FindInParents<WorldInteractionAnchor>(Include::Inactive) == this;
        if (isOwn) _hits.emplace_back(*_view, *collider);
    }
    if (_hits.empty()) _hits.emplace_back(*_view);
    for (WorldInteractionRegistry::Hit& hit : _hits) hit.Refresh();
}

}  // namespace cinder
