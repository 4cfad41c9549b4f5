/*
 * Compares a price with the player's gold to choose an upgrade button's look; exactly enough gold
 * suffices, and a negative cost never counts as short.
 */
#include "client/items/containers/upgrade_price.h"

#include "client/player/player_client_registry.h"
#include "client/shell/kit/widgets/tab_bar.h"

namespace cinder {

bool IsShortOfGold(int32_t cost) {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return cost >= 0 && registry && registry->PlayerAdministrator() != 1 && registry->Mony() < cost;
}

void ShowUpgradePrice(Button& button, int32_t cost) {
    MarkLeading(button, !IsShortOfGold(cost));
}

}  // namespace cinder
