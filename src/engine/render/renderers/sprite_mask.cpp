/*
 * Lists each enabled mask in the `Roster` of sprite masks and takes it off when disabled; the
 * sprite is its only authored field.
 */
#include "engine/render/renderers/sprite_mask.h"

#include "engine/assets/asset_field.h"
#include "engine/render/roster.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void SpriteMask::Describe(TypeBuilder<SpriteMask>& type) {
    type.Field("sprite", &SpriteMask::_sprite);
}

void SpriteMask::OnEnable() {
    Roster<SpriteMask>::Add(*this);
}

void SpriteMask::OnDisable() {
    Roster<SpriteMask>::Remove(*this);
}

}  // namespace cinder
