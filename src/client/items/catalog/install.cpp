#include "client/items/catalog/install.h"

#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_online.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallItemCatalog(Application& app) {
    app.RegisterComponents<ClientItemsBootstrap, Item_online>();
}

}  // namespace cinder
