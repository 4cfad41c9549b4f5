/*
 * Registers the component types of the containers with the application in one call: the shared
 * slot widget, and for storages and recyclers alike a registry, a view and a panel.
 */
#include "client/items/containers/install.h"

#include "client/items/containers/corpse_slot_ui.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/containers/recycler_client_registry.h"
#include "client/items/containers/recycler_view.h"
#include "client/items/containers/storage_client_registry.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/containers/storage_view.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallContainers(Application& app) {
    app.RegisterComponents<CorpseSlotUI, StorageClientRegistry, StorageView, StoragePanelUI, RecyclerClientRegistry,
                           RecyclerView, RecyclePanelUI>();
}

}  // namespace cinder
