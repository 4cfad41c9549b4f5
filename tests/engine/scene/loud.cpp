/*
 * Lists Loud's volume by name, which lets SetField write it.
 */
#include "engine/scene/types/type_builder.h"
#include "tests/engine/scene/described_elsewhere.h"

namespace cinder {

void Loud::Describe(TypeBuilder<Loud>& type) {
    type.Field("volume", &Loud::volume);
}

}  // namespace cinder
