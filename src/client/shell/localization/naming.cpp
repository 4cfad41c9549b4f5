/*
 * Finds the names and descriptions of items and creatures for a language, leaving the choice among
 * translations to Localized. The overloads without a language use the current one.
 */
#include "client/shell/localization/naming.h"

#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/items/item_def.h"

namespace cinder {

std::string ItemNaming::GetDisplayName(const ItemDef& item) {
    return GetDisplayNameIn(LocalizationManager::CurrentLanguage(), item);
}

std::string ItemNaming::GetDisplayNameIn(std::string_view language, const ItemDef& item) {
    // `itemName` also identifies the item, so the Russian name that the player reads may be another.
    const Translations& names = item.itemNameTranslations;
    const auto russian = names.find(std::string(LocalizationManager::BaseLanguage));
    const bool hasRussian = russian != names.end() && !russian->second.empty();
    // PickIn returns its base text for Russian without looking into the map, so a Russian entry
    // has to be passed as that base. The same text then serves as the fallback: an item with a
    // Russian entry and no English one shows the Russian entry in English too, not itemName.
    return Localized::PickIn(language, hasRussian ? russian->second : item.itemName, names);
}

std::string ItemNaming::GetDescription(const ItemDef& item) {
    return Localized::Pick(item.description, item.descriptionTranslations);
}

std::string NpcNaming::GetDisplayName(const NpcCatalogEntry* entry) {
    return entry ? Localized::Pick(entry->displayName, entry->displayNameTranslations) : "NPC";
}

std::string NpcNaming::GetDisplayName(std::string_view sentName) {
    return GetDisplayNameIn(LocalizationManager::CurrentLanguage(), sentName);
}

std::string NpcNaming::GetDisplayNameIn(std::string_view language, std::string_view sentName) {
    for (const NpcCatalogEntry& entry : NpcCatalog::All()) {
        // Only the catalog's base name is compared, so a creature's name sent in another language
        // comes back as it was sent.
        if (entry.displayName == sentName)
            return Localized::PickIn(language, entry.displayName, entry.displayNameTranslations);
    }
    return std::string(sentName);
}

}  // namespace cinder
