/*
 * Finds the portrait sprite of a seasonal creature by searching the records of an embedded table
 * for its kind.
 */
#include "shared/catalogs/creatures/seasonal_npc_portraits.h"

#include <vector>

#include "embedded/seasonal_npc_portraits.table.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::SeasonalNpcPortraits {
namespace {

struct Portrait {
    int32_t kind = 0;
    std::string sprite;
};

const std::vector<Portrait>& Portraits() {
    // A function-local static is built once, on the first call, so the table is read a single time
    // and the returned reference stays valid afterwards.
    static const auto portraits = ReadCatalog(embedded::seasonal_npc_portraits_table, [](const CatalogRow& row) {
        return Portrait{.kind = row.Int("kind"), .sprite = row.Text("sprite")};
    });
    return portraits;
}

}  // namespace

std::string FindKey(int32_t kind) {
    const Portrait* found = FindRecord(Portraits(), &Portrait::kind, kind);
    return found ? found->sprite : std::string();
}

}  // namespace cinder::SeasonalNpcPortraits
