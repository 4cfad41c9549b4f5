/*
 * Keeps one record per named thing and an index from each of its names to that record, so that a
 * name in one language leads to the name in another. Sources wait in a queue until the first
 * lookup, which reads them all before it searches. Callers declare with ValueNames which values of
 * a server's text hold names, and ValueIn sends just those through NameIn. The two free functions
 * at the end feed the index from the creature catalog and the language tables.
 */
#include "client/shell/localization/catalog_names.h"

#include <utility>

#include "client/shell/localization/language_tables.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "engine/scene/service.h"
#include "shared/catalogs/creatures/npc_catalog.h"

namespace cinder {

void CatalogNames::AddSource(std::function<void(CatalogNames&)> source) {
    _unread.push_back(std::move(source));
}

void CatalogNames::Add(std::string_view russian, const Translations& translations, std::string_view key) {
    const size_t entry = _named.size();
    _named.push_back({std::string(russian), translations});
    Index(russian, entry);
    Index(key, entry);
    for (const auto& [language, name] : translations) Index(name, entry);
}

void CatalogNames::Index(std::string_view name, size_t entry) {
    // An omitted key or an empty translation gets no entry, so an empty value is never found.
    // try_emplace leaves an existing entry alone, which is what makes the first added thing win.
    if (!name.empty()) _byName.try_emplace(std::string(name), entry);
}

std::optional<std::string> CatalogNames::NameIn(std::string_view language, std::string_view name) {
    // A source may add another as it is read.
    while (!_unread.empty()) {
        // The source is moved out and erased before it runs: a call to AddSource from inside it
        // may reallocate the vector that would otherwise hold the running function.
        const auto source = std::move(_unread.front());
        _unread.erase(_unread.begin());
        source(*this);
    }
    const auto found = _byName.find(name);
    if (found == _byName.end()) return std::nullopt;
    const Named& named = _named[found->second];
    return Localized::PickIn(language, named.russian, named.translations);
}

void CatalogNames::ValueNames(std::string_view key, std::string_view number, std::string_view separator) {
    _namingValues.insert_or_assign(std::pair(std::string(key), std::string(number)), std::string(separator));
}

std::string CatalogNames::ValueIn(std::string_view language, std::string_view key, std::string_view number,
                                  std::string value) {
    const auto declared = _namingValues.find(std::pair(std::string(key), std::string(number)));
    if (declared == _namingValues.end()) return value;
    const std::string& separator = declared->second;
    // std::move is just a cast here: NameIn has read the value by then, and it is moved from only
    // when no name was found.
    if (separator.empty()) return NameIn(language, value).value_or(std::move(value));
    std::vector<std::string> names = Split(value, separator);
    for (std::string& name : names) name = NameIn(language, name).value_or(std::move(name));
    return Join(names, separator);
}

void AddCreatureAndLocationNames(CatalogNames& names) {
    for (const NpcCatalogEntry& creature : NpcCatalog::All()) {
        names.Add(creature.displayName, creature.displayNameTranslations);
    }
    auto* tables = FindService<LanguageTables>();
    if (!tables) return;
    tables->ForEachBase("location.",
                        [&](std::string_view key, std::string_view) { AddTextAsName(names, *tables, key); });
}

void AddTextAsName(CatalogNames& names, LanguageTables& tables, std::string_view key, std::string_view alias) {
    const std::string* russian = tables.GetBase(key);
    if (!russian) return;
    Translations translations;
    for (const LocalizationManager::Language& language : LocalizationManager::Languages) {
        // The Russian text is passed to Add separately. For the other languages GetIn falls back
        // to Russian, so a missing translation repeats the Russian name, which is already indexed.
        if (language.code == LocalizationManager::BaseLanguage) continue;
        translations.emplace(language.code, tables.GetIn(language.code, key));
    }
    names.Add(*russian, translations, alias);
}

}  // namespace cinder
