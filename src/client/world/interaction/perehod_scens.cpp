/*
 * Names a transition point's target fields for the type builder, and publishes its shape through
 * the anchor on the same object for as long as it is enabled.
 */
#include "client/world/interaction/perehod_scens.h"

#include "client/world/interaction/world_interaction_anchor.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void PerehodScens::Describe(TypeBuilder<PerehodScens>& type) {
    type.Field("nameScene", &PerehodScens::nameScene);
    type.Field("scenId", &PerehodScens::scenId);
    type.Field("scenPosition", &PerehodScens::scenPosition);
}

void PerehodScens::OnEnable() {
    WorldInteractionAnchor::Bind(*this);
}

void PerehodScens::OnDisable() {
    WorldInteractionAnchor::Unbind(*this);
}

}  // namespace cinder
