/*
 * Describes a light's fields to the type system, and adds the light to the roster in OnEnable and
 * takes it out in OnDisable, so that the roster lists enabled lights.
 */
#include "engine/render/renderers/light.h"

#include "engine/render/roster.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void Light::Describe(TypeBuilder<Light>& type) {
    type.Field("kind", &Light::kind);
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
    type.Field("innerRadius", &Light::innerRadius);
    type.Field("outerRadius", &Light::outerRadius);
    type.Field("blendStyle", &Light::blendStyle);
}

void Light::OnEnable() {
    Roster<Light>::Add(*this);
}

void Light::OnDisable() {
    Roster<Light>::Remove(*this);
}

}  // namespace cinder
