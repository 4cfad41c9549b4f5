#pragma once

#include <list>
#include <vector>

#include "client/world/interaction/world_interaction_registry.h"
#include "engine/scene/component.h"

namespace cinder {

/// Publishes a view's interaction shapes, and keeps them in step with its object: its authored regions and the
/// colliders below it, or else just its position.
class WorldInteractionAnchor final : public Component {
public:
    using Region = InteractionRegion;

    static void Describe(TypeBuilder<WorldInteractionAnchor>& type);

    /// For the view's `OnEnable`, and again whenever its colliders were changed.
    static void Bind(Component& view);
    /// For the view's `OnDisable`.
    static void Unbind(Component& view);
    /// Replaces the authored regions by one circle around the view.
    static void DefineCircle(Component& view, float radius);

private:
    void OnEnable() override { Capture(); }
    void OnStart() override { Capture(); }
    void OnDisable() override { _hits.clear(); }
    void OnLateFrame() override;

    void Capture();

    std::vector<Region> _bakedRegions;
    Ref<Component> _view;
    std::list<WorldInteractionRegistry::Hit> _hits;
};

}  // namespace cinder
