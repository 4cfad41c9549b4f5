/*
 * Builds and refills the hero's copy, turning item names from the online side into assets. Names
 * are looked up in one index by key, which is loaded at the first lookup and shared by all copies.
 * From makes the view-only copy out of a character record, and ApplySnapshot later replaces its
 * contents and marks it loaded. Both drop things whose name leads to no asset, so the lists they
 * fill hold only items with one.
 */
#include "editor/maps/play/map_visit_hero.h"

#include "client/items/catalog/client_items_bootstrap.h"
#include "client/net/tcp_game_client.h"
#include "engine/assets/resources.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/session/handshake.h"

namespace cinder {
namespace {

struct ItemIndexByName {
    std::map<std::string, ItemAsset, std::less<>> _byName;
    std::vector<ItemAsset> inOrder;
};

/// Made once, and kept as long as the assets it indexes.
ItemIndexByName& Index() {
    auto& index = Service<std::optional<ItemIndexByName>>();
    if (!index) {
        index.emplace();
        auto assets = Resources::LoadAll<ItemScriptblObjectsOnline>(DefaultItemsResourcesFolder);
        // The assets name their items only once they are tied to the definitions.
        ClientItemsBootstrap::SyncById(assets);
        for (ItemAsset& asset : assets) {
            if (!asset) continue;
            // try_emplace keeps the first asset of a key and reports false for a later one, so a
            // duplicate enters neither the map nor inOrder, and the two hold the same assets.
            if (index->_byName.try_emplace(asset->ItemKey(), asset).second) index->inOrder.push_back(asset);
        }
    }
    return *index;
}

}  // namespace

std::shared_ptr<MapVisitHero> MapVisitHero::From(const CharacterData& character) {
    auto hero = std::make_shared<MapVisitHero>();
    hero->name = character.name.value_or("");
    hero->level = character.level;
    hero->coins = character.coins;
    // A record without a list of worn things still gives a valid hero, with nothing on.
    if (!character.ammunitions) return hero;
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    for (const std::optional<AmmunitionsData>& entry : *character.ammunitions) {
        if (!entry || entry->itemname.empty()) continue;
        // The running client is asked first. The index serves when there is no client or when the
        // client has no such item.
        ItemAsset asset = client ? client->GetItem(entry->itemname) : nullptr;
        if (!asset) asset = FindItem(entry->itemname);
        if (!asset) continue;
        hero->items.push_back(std::make_shared<Item>(Item{.slot = entry->slotId,
                                                          .name = entry->itemname,
                                                          .quantity = entry->itemquantities,
                                                          .upgrade = entry->upgradeLevel,
                                                          .so = std::move(asset)}));
    }
    return hero;
}

void MapVisitHero::ApplySnapshot(const SharedMapsApi::Response& reply) {
    // A missing or empty name keeps the old one, while level and coins are overwritten whatever
    // the reply holds.
    if (reply.name && !reply.name->empty()) name = *reply.name;
    level = reply.level;
    coins = reply.coins;
    // Fill only appends, so both lists are emptied first; otherwise a second snapshot would double
    // the hero's things.
    items.clear();
    bag.clear();
    Fill(items, reply.ammunitions);
    Fill(bag, reply.inventory);
    loaded = true;
}

void MapVisitHero::Fill(std::vector<ItemRef>& destination,
                        const std::optional<std::vector<SharedMapsApi::SnapItem>>& source) {
    if (!source) return;
    for (const SharedMapsApi::SnapItem& each : *source) {
        // A stack of 0 or fewer pieces is left out, so a quantity from a snapshot starts at 1 or
        // more.
        if (each.name.empty() || each.qty < 1) continue;
        ItemAsset asset = FindItem(each.name);
        if (!asset) continue;
        destination.push_back(std::make_shared<Item>(Item{.slot = each.slot,
                                                          .name = each.name,
                                                          .quantity = each.qty,
                                                          .so = std::move(asset),
                                                          .mag = each.mag,
                                                          .ammo = each.ammo}));
    }
}

ItemAsset MapVisitHero::FindItem(std::string_view itemName) {
    if (itemName.empty()) return nullptr;
    const auto& index = ItemsByName();
    // The map's transparent comparison lets a string_view be looked up without building a string.
    const auto found = index.find(itemName);
    return found != index.end() ? found->second : nullptr;
}

const std::map<std::string, ItemAsset, std::less<>>& MapVisitHero::ItemsByName() {
    return Index()._byName;
}

const std::vector<ItemAsset>& MapVisitHero::AllItems() {
    return Index().inOrder;
}

ItemAsset MapVisitHero::InSlot(int32_t slot) const {
    for (const ItemRef& item : items) {
        if (item->slot == slot) return item->so;
    }
    return nullptr;
}

ItemAsset MapVisitHero::Worn(ClothTypeOnline type) const {
    // Slot 6 holds the second weapon, which is carried rather than worn.
    constexpr int32_t kSecondWeaponSlot = 6;
    // With a gun in slot 4 and another of the same cloth type in slot 6, the one in slot 4 is
    // returned whatever their order in the list.
    for (const ItemRef& item : items) {
        if (item->so && item->so->itemInfo.clothType == type && item->slot != kSecondWeaponSlot) return item->so;
    }
    return nullptr;
}

}  // namespace cinder
