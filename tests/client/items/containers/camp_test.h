#pragma once

#include <string>

#include "client/items/containers/recycler_client_registry.h"
#include "client/items/containers/recycler_view.h"
#include "client/items/containers/storage_client_registry.h"
#include "client/items/containers/storage_view.h"
#include "client/player/player_client_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "shared/protocol/messages/items/storage.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/camp_containers.h"

namespace cinder {

/// A player signed in and standing in the first scene, where the stand-in keeps a shared chest and a recycler.
class InTheCamp : public Play {
protected:
    void SetUp() override { ASSERT_TRUE(EnterTheWorld()); }

    /// The camp's shared chest and recycler, once the registries show them.
    static StorageView* Chest() {
        StorageView* view = nullptr;
        const StorageClientRegistry* registry = StorageClientRegistry::Instance.Get();
        return registry && registry->TryGet(standin::kCampChestId, view) ? view : nullptr;
    }
    static RecyclerView* Recycler() {
        RecyclerView* view = nullptr;
        const RecyclerClientRegistry* registry = RecyclerClientRegistry::Instance.Get();
        return registry && registry->TryGet(standin::kCampRecyclerId, view) ? view : nullptr;
    }

    /// Clicks a world object a little above its foot.
    void ClickInTheWorld(const Object& object) {
        player.Click(Camera::Main()->WorldToScreen(object.Position2D() + Vec2(0, 0.3f)));
        RunFrames(3);
    }
    /// A stack of a container's contents.
    static StorageSlot Entry(std::string item, int32_t amount) { return {.item = std::move(item), .amount = amount}; }
    void Push(const auto& record) {
        server.Client().Send(record);
        RunFrames(2);
    }
};

}  // namespace cinder
