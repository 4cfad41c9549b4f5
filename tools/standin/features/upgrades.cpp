// Upgrades of an item with mutagens: each try succeeds by the chance that the upgrade panel shows, and failures at a
// level count towards a sure success there, over a restart too.

#include <map>
#include <string_view>

#include "base/random.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/catalogs/items/item_rules.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

/// Failed upgrades by the level they started from. After `kThreshold` failures at a level the next try there is sure.
/// They are the character's, and a restart keeps them, as the upgrade panel shows them.
struct UpgradePity {
    static constexpr std::string_view kSavedAs = "upgradePity";
    static constexpr int32_t kThreshold = 3;
    std::map<int32_t, int32_t> fails;

    static void Fields(auto& field, auto& self) { field("fails", self.fails); }
};

/// The dice of the server's upgrades.
struct UpgradeLuck {
    Random dice;
};

void SendPity(Peer& player, int32_t level) {
    const auto& pity = player.character->State<UpgradePity>();
    const auto found = pity.fails.find(level);
    player.Send(UpgradePityStateMsg{
        .level = level, .fails = found == pity.fails.end() ? 0 : found->second, .threshold = UpgradePity::kThreshold});
}

/// Each try succeeds by the chance that the upgrade panel shows for its level, or for sure once the pity is full.
void Upgrade(StandIn& server, Peer& player, const InventoryUpgradeItemRequest& request) {
    StoredSlot* item = PlayerSlot(player, request.slotType, request.slotId);
    StoredSlot* mutagen = PlayerSlot(player, request.mutagenSlotType, request.mutagenSlotId);
    if (!item || !mutagen || item->IsEmpty() || mutagen->IsEmpty() || item == mutagen) return;
    const ItemDef* def = ItemNamed(server, item->item);
    if (!def || item->level >= UpgradeRules::kTopLevel || mutagen->item.find("одоген") == std::string::npos) {
        return player.Tell("Этот предмет нельзя улучшить.");
    }
    const int32_t cost = UpgradeRules::MutagenCost(item->level);
    if (mutagen->amount < cost) return player.Tell("Не хватает модогенов.");
    mutagen->amount -= cost;
    if (mutagen->amount < 1) *mutagen = {};

    auto& fails = player.character->State<UpgradePity>().fails[item->level];
    if (fails >= UpgradePity::kThreshold ||
        server.State<UpgradeLuck>().dice.Chance(UpgradeRules::SuccessChance(item->level))) {
        fails = 0;
        ++item->level;
        player.Tell(fmt::format("Улучшено до +{}.", item->level));
    } else {
        ++fails;
        player.Tell("Улучшение не удалось.");
    }
    SendSlotState(player, request.slotType, request.slotId);
    SendSlotState(player, request.mutagenSlotType, request.mutagenSlotId);
    SendPity(player, item->level);
}

}  // namespace

void InstallUpgrades(StandIn& server) {
    server.On<UpgradePityRequestMsg>([](Peer& player, const auto& request) { SendPity(player, request.level); });
    server.On<InventoryUpgradeItemRequest>(
        [&server](Peer& player, const auto& request) { Upgrade(server, player, request); });
}

}  // namespace cinder::standin
