/*
 * Serves the creature table that is embedded in the program. The first query parses it into
 * records indexed by kind, and later ones share that result. The pointers, spans and string views
 * handed out refer to these static records, so callers need not copy them while the program runs.
 */
#include "shared/catalogs/creatures/npc_catalog.h"

#include <vector>

#include "embedded/npcs.table.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::NpcCatalog {
namespace {

NpcCatalogEntry ReadEntry(const CatalogRow& row) {
    // A missing translation is replaced by the base name, so both languages have an entry in each
    // record.
    const auto nameIn = [&](std::string_view language) {
        const auto translated = row.Text(language);
        return translated.empty() ? row.Text("name") : translated;
    };
    return {
        .kind = row.Int("kind"),
        .displayName = row.Text("name"),
        .displayNameTranslations = {{"en", nameIn("en")}, {"kk", nameIn("kk")}},
        .hpMax = row.Int("health"),
        .armor = row.Int("armor"),
        .damage = row.Int("damage"),
        .speed = row.Float("speed"),
        .experience = row.Int("exp"),
        .isBoss = row.Flag("boss"),
        .ranged = row.Flag("ranged"),
        .worldBoss = row.Flag("worldBoss"),
        .aquatic = row.Flag("aquatic"),
    };
}

const auto& Entries() {
    // A local static is built on first use, and only once even if several threads arrive together.
    static const IndexedRecords<NpcCatalogEntry, &NpcCatalogEntry::kind> entries(
        ReadCatalog(embedded::npcs_table, ReadEntry));
    return entries;
}

}  // namespace

std::span<const NpcCatalogEntry> All() {
    return Entries().All();
}

std::span<const int32_t> WorldBossKinds() {
    // Collected once, in the order of the table. The returned span stays valid because the list is
    // static.
    static const auto kinds = [] {
        std::vector<int32_t> found;
        for (const auto& entry : All()) {
            if (entry.worldBoss) found.push_back(entry.kind);
        }
        return found;
    }();
    return kinds;
}

const NpcCatalogEntry* Get(int32_t kind) {
    return Entries().Find(kind);
}

std::string_view NameFor(int32_t kind) {
    const auto* entry = Get(kind);
    // The view points into the static record and not at a temporary.
    return entry ? entry->displayName : std::string_view();
}

std::string EnglishNameOf(std::string_view name) {
    for (const auto& entry : All()) {
        if (entry.displayName != name) continue;
        const auto english = entry.displayNameTranslations.find("en");
        if (english != entry.displayNameTranslations.end() && !english->second.empty()) return english->second;
        // Names need not be unique as kinds are: the first record with this name decides, and the
        // search stops there.
        break;
    }
    return std::string(name);
}

bool IsAquatic(int32_t kind) {
    const auto* entry = Get(kind);
    // An unknown kind counts as not aquatic.
    return entry && entry->aquatic;
}

}  // namespace cinder::NpcCatalog
