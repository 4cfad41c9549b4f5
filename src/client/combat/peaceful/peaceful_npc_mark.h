#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace cinder {

/// Which entry of the server's peaceful-NPC snapshot an NPC stands for, so that later snapshots move, rename or
/// remove the same object.
class PeacefulNpcMark final : public Component {
public:
    static void Describe(TypeBuilder<PeacefulNpcMark>& type);

    int32_t entryId = 0;
    /// Authored in the scene, rather than made from a template for the entry.
    bool fromScene = false;
    /// The sign of an authored NPC's x scale before any snapshot turned it, which it gets back when the server does
    /// not mirror it.
    float authoredFacing = 1;
};

}  // namespace cinder
