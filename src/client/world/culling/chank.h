#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

// The older way of culling, which scenes may still carry. "Chank" is a chunk.

/// On the object "Менеджер чанков": the chunks of its scene.
class ManagerChank final : public Component {
public:
    static void Describe(TypeBuilder<ManagerChank>& type);

    std::vector<Ref<Object>> chunkObjects;
};

/// Switches on the chunks of the `ManagerChank` that are near this object, and the others off.
class Chank final : public Component {
public:
    static void Describe(TypeBuilder<Chank>& type);

    float activationDistance = 80;
    /// Seconds.
    float checkInterval = 1;

private:
    void OnStart() override;
    void SwitchChunks() const;

    std::vector<Ref<Object>> _objectsToActivate;
};

}  // namespace cinder
