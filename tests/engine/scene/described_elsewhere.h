#pragma once

#include "engine/scene/component.h"

// Components whose `Describe` is in a source file of its own, for a test that reaches their descriptions from a source
// file that never includes the builder.

namespace cinder {

struct Quiet final : Component {
    /// Lists nothing, and never uses its builder.
    static void Describe(TypeBuilder<Quiet>& type);
};

struct Loud final : Component {
    static void Describe(TypeBuilder<Loud>& type);
    int volume = 0;
};

}  // namespace cinder
