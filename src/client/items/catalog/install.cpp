/*
 * Registers the catalogue's components and adds the item definitions as a source of names for the
 * localization.
 */
#include "client/items/catalog/install.h"

#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_online.h"
#include "client/shell/localization/catalog_names.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/naming.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"

namespace cinder {

void InstallItemCatalog(Application& app) {
    app.RegisterComponents<ClientItemsBootstrap, Item_online>();
    Service<CatalogNames>().AddSource([](CatalogNames& names) {
        // Uses the default path. If this runs before a joining, it is the call that loads the
        // definitions, and SyncById then reuses them.
        for (const auto& [id, item] : ClientItemsBootstrap::LoadDefs()) {
            names.Add(ItemNaming::GetDisplayNameIn(LocalizationManager::BaseLanguage, item), item.itemNameTranslations,
                      item.itemName);
        }
    });
}

}  // namespace cinder
