/*
 * Switches listed chunks on or off by their distance from this object, on a timer. The list is
 * copied from the scene's manager object once at start, so later changes to the manager's list are
 * not seen. Without that object or its component the timer never starts.
 */
#include "client/world/culling/chank.h"

#include "engine/scene/scenes.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void ManagerChank::Describe(TypeBuilder<ManagerChank>& type) {
    type.Field("chunkObjects", &ManagerChank::chunkObjects);
}

void Chank::Describe(TypeBuilder<Chank>& type) {
    type.Field("activationDistance", &Chank::activationDistance);
    type.Field("checkInterval", &Chank::checkInterval);
}

void Chank::OnStart() {
    const Object* storage = Scenes::FindObject("Менеджер чанков");
    const auto* manager = storage ? storage->Get<ManagerChank>() : nullptr;
    if (!manager) return;
    _objectsToActivate = manager->chunkObjects;
    Every(0s, Seconds(checkInterval), [this] { SwitchChunks(); });
}

void Chank::SwitchChunks() const {
    for (const Ref<Object>& chunk : _objectsToActivate) {
        // A chunk may have been destroyed since the list was copied.
        if (!chunk) continue;
        SetShown(chunk, Distance(chunk->Position(), Owner().Position()) <= activationDistance);
    }
}

}  // namespace cinder
