// The game's own item definitions, which the stand-in reads from the pack as the client does: stack limits, what an
// item does when used or worn, and what an ammunition box may give.

#include <algorithm>
#include <map>
#include <string>

#include "base/json.h"
#include "engine/assets/resources.h"
#include "shared/catalogs/items/item_def.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

/// The game's own item definitions, read at the first look.
struct ItemTable {
    std::map<std::string, ItemDef, std::less<>> byName;
    std::map<int32_t, ItemDef> byId;
    bool loaded = false;

    void Load() {
        if (loaded) return;
        loaded = true;
        if (const auto text = Resources::ReadText("items")) {
            if (const auto defs = FromJson<ItemsDbData>(*text)) {
                for (const ItemDef& def : defs->items) {
                    byName[def.itemName] = def;
                    byId[def.id] = def;
                }
            }
        }
    }
    int32_t For(std::string_view item) {
        Load();
        const auto found = byName.find(item);
        return found == byName.end() ? 1 : std::max(1, found->second.maximumAmount);
    }
    const ItemDef* Named(std::string_view item) {
        Load();
        const auto found = byName.find(item);
        return found == byName.end() ? nullptr : &found->second;
    }
    const ItemDef* WithId(int32_t id) {
        Load();
        const auto found = byId.find(id);
        return found == byId.end() ? nullptr : &found->second;
    }
};

}  // namespace

const ItemDef* ItemNamed(StandIn& server, std::string_view name) {
    return server.State<ItemTable>().Named(name);
}

const ItemDef* ItemWithId(StandIn& server, int32_t id) {
    return server.State<ItemTable>().WithId(id);
}

int32_t StackLimitOf(StandIn& server, std::string_view item) {
    return server.State<ItemTable>().For(item);
}

}  // namespace cinder::standin
