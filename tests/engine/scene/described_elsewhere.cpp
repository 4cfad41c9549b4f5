#include "tests/engine/scene/described_elsewhere.h"

namespace cinder {

// This file includes no builder, so nothing here makes the call of this description.
void Quiet::Describe(TypeBuilder<Quiet>& /*type*/) {}

}  // namespace cinder
