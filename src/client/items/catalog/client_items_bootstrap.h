#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/signal.h"
#include "base/text.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "engine/scene/component.h"

namespace cinder {

/// Joins the item assets with their definitions, and finds them by id and by name. As a component it does the joining
/// when it is created; `TcpGameClient` does it too.
class ClientItemsBootstrap final : public Component {
public:
    using ItemsByName = std::unordered_map<std::string, ItemAsset, TextHash, std::equal_to<>>;

    static void Describe(TypeBuilder<ClientItemsBootstrap>& type);

    /// The definitions by id. Only the first call reads `resourcesPath`, and throws if that is not well-formed.
    static const std::map<int32_t, ItemDef>& LoadDefs(std::string_view resourcesPath = kItemDefinitionsResource);
    /// Gives each asset the definition with its id, and lists it. Returns how many had one.
    static int32_t SyncById(std::span<const ItemAsset> items, std::string_view itemsPath = kItemDefinitionsResource);

    static const std::map<int32_t, ItemAsset>& ById();
    static const ItemsByName& ByName();
    static ItemAsset GetItemById(int32_t id);
    static ItemAsset GetItemByName(std::string_view itemName);
    /// After a joining that matched anything.
    static Signal<>& VisualsSynced();

private:
    void OnCreate() override;

    std::string _itemsJsonResourcesPath{kItemDefinitionsResource};
    std::string _visualsResourcesFolder{DefaultItemsResourcesFolder};
};

}  // namespace cinder
