/*
 * Reads the item definitions once, copies each onto the asset with the same id and keeps the
 * matched assets in one shared table. SyncById does the joining and gets the definitions through
 * LoadDefs, so no separate loading step has to come first. Lookups by id or name return null for
 * an item until a joining has matched it.
 */
#include "client/items/catalog/client_items_bootstrap.h"

#include <optional>
#include <stdexcept>

#include "base/json.h"
#include "base/log.h"
#include "engine/assets/resources.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

struct ItemTables {
    // No value means that loading was not tried yet; an empty map means that it was tried and gave
    // nothing.
    std::optional<std::map<int32_t, ItemDef>> _defsById;
    std::map<int32_t, ItemAsset> byId;
    ClientItemsBootstrap::ItemsByName byName;
    Signal<> visualsSynced;
};

ItemTables& Tables() {
    return Service<ItemTables>();
}

}  // namespace

void ClientItemsBootstrap::Describe(TypeBuilder<ClientItemsBootstrap>& type) {
    type.Field("itemsJsonResourcesPath", &ClientItemsBootstrap::_itemsJsonResourcesPath);
    type.Field("visualsResourcesFolder", &ClientItemsBootstrap::_visualsResourcesFolder);
}

void ClientItemsBootstrap::OnCreate() {
    const auto items = Resources::LoadAll<ItemScriptblObjectsOnline>(_visualsResourcesFolder);
    Log::Info("[Items] Связано по id: {}/{}", SyncById(items, _itemsJsonResourcesPath), items.size());
}

const std::map<int32_t, ItemDef>& ClientItemsBootstrap::LoadDefs(std::string_view resourcesPath) {
    if (Tables()._defsById) return *Tables()._defsById;
    auto& defs = Tables()._defsById.emplace();  // Stored first, so that a failed load is not tried again.

    const auto text = Resources::ReadText(resourcesPath);
    if (!text) {
        Log::Error("[Items] items.json не найден: Resources/{}", resourcesPath);
        return defs;
    }
    auto data = FromJson<ItemsDbData>(*text);
    // The empty map stays stored after this throw, so later calls return it without an error.
    if (!data) throw std::runtime_error(fmt::format("{}: {}", resourcesPath, data.error()));
    for (ItemDef& def : data->items) {
        // The id is copied out before the definition is moved. Ids of 0 and below are dropped, and
        // of two entries with the same id the later one stays.
        if (const int32_t id = def.id; id > 0) defs[id] = std::move(def);
    }
    return defs;
}

int32_t ClientItemsBootstrap::SyncById(std::span<const ItemAsset> items, std::string_view itemsPath) {
    const auto& defs = LoadDefs(itemsPath);
    ItemTables& tables = Tables();
    int32_t matched = 0;
    for (const ItemAsset& item : items) {
        // A null asset counts as unmatched, just like an id without a definition.
        const auto def = item ? defs.find(item->id) : defs.end();
        if (def == defs.end()) continue;
        item->itemInfo = def->second;
        item->itemName = def->second.itemName;
        tables.byId[item->id] = item;
        // An item without a name can be found by id only.
        if (!item->itemName.empty()) tables.byName[item->itemName] = item;
        ++matched;
    }
    // Raised after the loop, so listeners find the finished tables.
    if (matched > 0) tables.visualsSynced.Raise();
    return matched;
}

const std::map<int32_t, ItemAsset>& ClientItemsBootstrap::ById() {
    return Tables().byId;
}

const ClientItemsBootstrap::ItemsByName& ClientItemsBootstrap::ByName() {
    return Tables().byName;
}

ItemAsset ClientItemsBootstrap::GetItemById(int32_t id) {
    const auto found = ById().find(id);
    return found == ById().end() ? nullptr : found->second;
}

ItemAsset ClientItemsBootstrap::GetItemByName(std::string_view itemName) {
    // The map's hash and comparison accept a string_view, so no temporary string is built.
    const auto found = ByName().find(itemName);
    return found == ByName().end() ? nullptr : found->second;
}

Signal<>& ClientItemsBootstrap::VisualsSynced() {
    return Tables().visualsSynced;
}

}  // namespace cinder
