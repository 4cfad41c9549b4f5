/*
 * Finds a creature kind's portrait in an XML table that is read on first use and then kept in a
 * service. Find goes through FindKey and FindKey through Catalog; when the table is absent or
 * unreadable, Catalog gives null, the key comes out empty and the sprite null.
 */
#include "client/combat/seasonal/seasonal_npc_portraits.h"

#include <algorithm>
#include <optional>

#include "base/log.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "engine/templates/data.h"

namespace cinder {
namespace {

/// The table, once it was read.
struct PortraitCatalog {
    std::optional<SeasonalNpcPortraits> catalog;
};

const SeasonalNpcPortraits* Catalog() {
    auto& cached = Service<PortraitCatalog>().catalog;
    if (cached) return &*cached;
    if (!Resources::Contains(EntryKind::Xml, SeasonalNpcPortraits::kResourcePath)) return nullptr;
    try {
        // Filled aside and moved into the cache after the whole read has succeeded, so a failure
        // halfway leaves no partial table behind.
        SeasonalNpcPortraits loaded;
        ReadElement(ReadDocument(SeasonalNpcPortraits::kResourcePath), loaded);
        cached = std::move(loaded);
    } catch (const std::exception& error) {
        Log::Exception("[NPC] seasonal portraits", error);
        return nullptr;
    }
    return &*cached;
}

}  // namespace

std::string SeasonalNpcPortraits::FindKey(int32_t kind) {
    const SeasonalNpcPortraits* catalog = Catalog();
    if (!catalog) return {};
    const auto found = std::ranges::find(catalog->portraits, kind, &Portrait::kind);
    return found != catalog->portraits.end() ? found->sprite : std::string();
}

Asset<Sprite> SeasonalNpcPortraits::Find(int32_t kind) {
    const std::string key = FindKey(kind);
    return key.empty() ? nullptr : Resources::Probe<Sprite>(key);
}

}  // namespace cinder
