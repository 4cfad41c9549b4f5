/*
 * Builds an item asset from its XML entry and settles which of several sources gives its key, its
 * prefab and its display name.
 */
#include "client/items/catalog/item_scriptbl_objects_online.h"

#include "client/items/catalog/client_items_bootstrap.h"
#include "client/outlets/npc_templates_outlet.h"
#include "client/shell/localization/naming.h"
#include "engine/scene/service.h"
#include "engine/templates/data.h"
#include "engine/templates/template.h"

namespace cinder {

ItemAsset ItemScriptblObjectsOnline::FromEntry(Entry entry) {
    auto item = std::make_shared<ItemScriptblObjectsOnline>();
    // Fields does not list the name, so it is taken from the entry's key instead of the XML.
    item->name = KeyName(entry.key);
    ReadElement(ParseDocument(entry), *item);
    return item;
}

// The item's own itemName comes first, then the definition's, then the resource name. The
// reference points into the item and lives no longer than it.
const std::string& ItemScriptblObjectsOnline::ItemKey() const {
    if (!itemName.empty()) return itemName;
    return itemInfo.itemName.empty() ? name : itemInfo.itemName;
}

Asset<Template> ItemScriptblObjectsOnline::ResolvedItemPrefab() const {
    return ItemPrefab ? ItemPrefab.Get() : Service<NpcTemplatesOutlet>().Load(npcPrefabPath);
}

std::string ItemNaming::GetDisplayName(const ItemAsset& item) {
    if (!item) return {};
    return GetDisplayName(
        ItemDef{.itemName = item->itemName, .itemNameTranslations = item->itemInfo.itemNameTranslations});
}

std::string ItemNaming::GetDisplayName(const ItemAsset& item, std::string_view key) {
    // The snowman's head has its translations in the definitions even where its asset lacks them.
    constexpr std::string_view kSnowmanHead = "Снежок — голова снеговика";
    constexpr int32_t kSnowmanHeadId = 570;

    if (key != kSnowmanHead) return item ? GetDisplayName(item) : std::string(key);
    // For this one key the asset's translations win if it has any; then the definition is asked,
    // and without one the key itself is shown.
    if (item && !item->itemInfo.itemNameTranslations.empty()) return GetDisplayName(item);
    const auto& defs = ClientItemsBootstrap::LoadDefs();
    return defs.contains(kSnowmanHeadId) ? GetDisplayName(defs.at(kSnowmanHeadId)) : std::string(key);
}

}  // namespace cinder
