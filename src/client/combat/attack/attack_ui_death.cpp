// The local player hit and killed: what a hit breaks off, and the death panel with what the death cost him.

#include <functional>

#include "base/log.h"
#include "client/combat/attack/attack_ui.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/death/death_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/log_text.h"
#include "client/shell/localization/naming.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/player/combat.h"

namespace cinder {
namespace {

/// The server names each item by its key; the player reads the catalog's names in his language, one a line.
std::string NameLostItems(const std::vector<std::string>& keys) {
    std::string names;
    for (const std::string& key : keys) {
        if (!names.empty()) names += '\n';
        names += ItemNaming::GetDisplayName(ClientItemsBootstrap::GetItemByName(key), key);
    }
    return names;
}

/// The same names for the log, in its language, with commas between them.
std::string LogLostItems(const std::vector<std::string>& keys) {
    std::string logged;
    for (const std::string& key : keys) {
        if (!logged.empty()) logged += ", ";
        const ItemAsset item = ClientItemsBootstrap::GetItemByName(key);
        logged += item ? LogText::ItemName(
                             {.itemName = item->itemName, .itemNameTranslations = item->itemInfo.itemNameTranslations})
                       : key;
    }
    return logged;
}

/// The text key of what the death panel says of the items: that they were lost, or why they were not.
std::string_view ItemsOutcome(const std::optional<std::vector<std::string>>& lostItems, bool savedByItemSaver,
                              bool duelLoss) {
    if (lostItems && !lostItems->empty()) return "attack.items_lost_pvp";
    if (savedByItemSaver) return lostItems ? "attack.items_saved_by_rescuer" : "attack.exp_saved_by_rescuer_safe";
    if (!lostItems || duelLoss) return "attack.items_kept_safe";
    return "attack.nothing_to_lose_pvp";
}

}  // namespace

void AttackUI::CloseBlockingUiOnDamage() {
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->CloseInventoryForCombat();
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->CloseJournalForCombat();
}

void AttackUI::OnPlayerDamageMsg(const PlayerDamageMsg& msg) {
    local_Damage(msg.damage);
}

void AttackUI::local_Damage(int32_t /*damage*/) {
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    PlayerInputClient* input = players ? players->LocalInput() : nullptr;
    if (!input) return;
    CloseBlockingUiOnDamage();
    if (!input->myCoroutine.IsRunning()) return;
    // The routine cleans up its own pose, sound and panel as it stops.
    input->myCoroutine.Stop();
    input->myCoroutine = {};
    PlayerInputClient::SetLootAnim(input->anim.Get(), false);
    input->isTimerRunning = false;
    input->EndWorldActionUI();
    Service<BuildingOutlet>().CancelPlacement();
    Service<NotificationOutlet>().Say("attack.action_blocked_attacked");
}

void AttackUI::OnPlayerDeathMsg(const PlayerDeathMsg& msg) {
    // The owner's state that the server sent before the death may still wait in the registry's queue; the loss is
    // counted from it.
    if (PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get()) players->RunQueuedActions();
    TrgDeatch_1(msg.nameDeatch, msg.lostItems, msg.savedByItemSaver);
}

void AttackUI::TrgDeatch_1(std::string_view nameDeatch, const std::optional<std::vector<std::string>>& lostItems,
                           bool savedByItemSaver) {
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    if (!players) return;
    const bool duelLoss = Service<ModesOutlet>().ConsumeRecentLocalDuelLoss();
    const bool lostNothing = duelLoss || savedByItemSaver;
    int32_t lostExperience = lostNothing ? 0 : static_cast<int32_t>(static_cast<float>(players->Experience()) * 0.05f);
    // Until the player respawns, the server tells his death again after every reconnect. It took the experience
    // once, and the bar it has sent since is the smaller one: the panel keeps the loss it told first.
    if (const std::optional<int32_t> told = DeathUi::ShownLoss()) lostExperience = *told;
    const std::string_view reason = ItemsOutcome(lostItems, savedByItemSaver, duelLoss);
    std::function<std::string()> items;
    std::string logged;
    if (lostItems && !lostItems->empty()) {
        items = [keys = *lostItems] { return NameLostItems(keys); };
        logged = LogLostItems(*lostItems);
    }
    if (!items) {
        Log::Info("[AttackUI] Killed by {}: {} experience lost, no items lost ({})", LogText::CreatureName(nameDeatch),
                  lostExperience, LogText::T(reason));
    } else {
        Log::Info("[AttackUI] Killed by {}: {} experience lost, items lost: {} ({})", LogText::CreatureName(nameDeatch),
                  lostExperience, logged, LogText::T(reason));
    }
    if (DeathUi* death = DeathUi::Instance.Get()) {
        death->deatch_paneL(lostExperience, nameDeatch, std::move(items), reason);
    }
}

}  // namespace cinder
