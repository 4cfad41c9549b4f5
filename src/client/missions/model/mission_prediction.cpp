// The progress that the model counts before the server reports it: kills of creatures the player hit, wreckage he
// salvaged, and the items that item missions ask for.
#include <algorithm>

#include "base/text.h"
#include "client/items/corpses/corpse_client_registry.h"
#include "client/items/corpses/loot_panel_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/missions/model/missions_ui.h"
#include "client/net/tcp_game_client.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"

namespace cinder {

// Raises mission counters on the client from corpse events, NPC deltas and the inventory. A local
// hit followed by a death, or a looted wreck that disappears, ends in TryApplyLocalMissionKill,
// which raises killNps and stores that count as a floor. ApplyLocalMissionProgressFloors lifts a
// state that shows less back to its floor and drops the floor once the state has caught up. Item
// missions are recounted from what is held, so their count can also fall. A hit must be registered
// before the delta that reports the death, and a corpse update must precede its removal, or
// nothing is counted.
void MissionsUI::SubscribeCorpseRegistryEvents() {
    CorpseClientRegistry* corpses = CorpseClientRegistry::Instance.Get();
    if (!corpses || _subscribedCorpseRegistry.Get() == corpses) return;
    if (_subscribedCorpseRegistry) UnsubscribeCorpseRegistryEvents();
    _subscribedCorpseRegistry = *corpses;
    _corpseSubscriptions.push_back(corpses->OnCorpseUpdated.Subscribe(
        *this, [this](int32_t id, const CorpseState& state) { OnCorpseUpdatedForMissionPrediction(id, state); }));
    _corpseSubscriptions.push_back(
        corpses->OnCorpseRemoved.Subscribe(*this, [this](int32_t id) { OnCorpseRemovedForMissionPrediction(id); }));
}

void MissionsUI::UnsubscribeCorpseRegistryEvents() {
    for (Subscription& subscription : _corpseSubscriptions) subscription.Cancel();
    _corpseSubscriptions.clear();
    _subscribedCorpseRegistry = nullptr;
}

// Either the name or the view path can mark a corpse as wreckage. The name is tested for a stem,
// so several endings match; a corpse known just by its path and without a name counts as
// "Обломки".
std::optional<std::string> MissionsUI::TryGetCorpseMissionObjectiveName(const CorpseState& state) {
    if (!ContainsIgnoreCase(state.npcName, "обломк") && !ContainsIgnoreCase(state.viewPath, "обломки")) {
        return std::nullopt;
    }
    return IsBlank(state.npcName) ? std::string("Обломки") : state.npcName;
}

// The removal event carries just an id, so the objective name is kept here while the corpse's
// state is still at hand. An update that no longer looks like wreckage withdraws the name.
void MissionsUI::OnCorpseUpdatedForMissionPrediction(int32_t corpseId, const CorpseState& state) {
    if (std::optional<std::string> name = TryGetCorpseMissionObjectiveName(state)) {
        _corpseMissionObjectiveNamesById[corpseId] = std::move(*name);
    } else {
        _corpseMissionObjectiveNamesById.erase(corpseId);
    }
}

// Ties a vanished corpse to this player: the loot panel has it open, or everything was requested
// from it. Without a loot panel the answer is no.
bool MissionsUI::WasLocalLootInteractionForCorpse(int32_t corpseId) {
    const LootPanelUI* loot = LootPanelUI::Instance.Get();
    return loot && (loot->OpenedCorpseId() == corpseId || loot->WasTakeAllRequestedFor(corpseId));
}

void MissionsUI::OnCorpseRemovedForMissionPrediction(int32_t corpseId) {
    const auto found = _corpseMissionObjectiveNamesById.find(corpseId);
    if (found == _corpseMissionObjectiveNamesById.end() || !WasLocalLootInteractionForCorpse(corpseId)) return;
    // Copied before the erase, which destroys the string inside the map.
    const std::string name = found->second;
    _corpseMissionObjectiveNamesById.erase(found);
    // The set lets a corpse id count once, even if the same id is updated and removed again.
    if (_locallyPredictedCorpseObjectives.insert(corpseId).second) TryApplyLocalMissionKill(name);
}

// Prediction ----------------------------------------------------------------------------------------------------------

void MissionsUI::RegisterLocalNpcHit(int32_t npcId) {
    if (npcId < 1) return;
    // A further hit restarts the window: one at 100 lasts until 103, another at 102 moves the end
    // to 105.
    _localNpcHitDeadlines[npcId] = Time::UnscaledNow() + 3;
}

// This sweep is what ends the window, since the delta handler checks that an entry exists and does
// not compare its deadline.
void MissionsUI::CleanupExpiredLocalNpcHits() {
    const double now = Time::UnscaledNow();
    std::erase_if(_localNpcHitDeadlines, [now](const auto& hit) { return now >= hit.second; });
}

void MissionsUI::OnNpcDeltaForMissionPrediction(const NpcDeltaMsg& message) {
    if (!message.items) return;
    for (const NpcState& npc : *message.items) {
        if (npc.alive || !_localNpcHitDeadlines.contains(npc.id)) continue;
        // Later deltas may still list the same dead NPC; the failed insert keeps it from counting
        // twice.
        if (!_locallyPredictedNpcKills.insert(npc.id).second) continue;
        _localNpcHitDeadlines.erase(npc.id);
        TryApplyLocalMissionKill(npc.displayName);
    }
}

std::string MissionsUI::NormalizeNpcName(std::string_view name) {
    if (IsBlank(name)) return {};
    // Lowercasing comes first because the replacement looks for the small "ё" alone. Names spelled
    // with "ё" and "е" then compare equal.
    return Replace(ToLower(Trim(name)), "ё", "е");
}

bool MissionsUI::IsMissionNpcMatch(std::string_view missionNpcName, std::string_view actualNpcName) {
    // A mission for "*" accepts a kill of anything that has a name.
    if (missionNpcName == "*") return !IsBlank(actualNpcName);
    const std::string wanted = NormalizeNpcName(missionNpcName);
    const std::string actual = NormalizeNpcName(actualNpcName);
    if (wanted.empty() || actual.empty()) return false;
    if (wanted == actual) return true;
    return IsNpcAliasPair(wanted, actual);
}

// Both names must stand in one and the same group. They are compared exactly, so the groups have
// to hold names in the form NormalizeNpcName returns.
bool MissionsUI::IsNpcAliasPair(std::string_view normalizedA, std::string_view normalizedB) {
    return std::ranges::any_of(NpcAliasGroups, [&](std::span<const std::string_view> group) {
        return IsSameAliasGroup(group, normalizedA, normalizedB);
    });
}

bool MissionsUI::IsSameAliasGroup(std::span<const std::string_view> group, std::string_view normalizedA,
                                  std::string_view normalizedB) {
    return std::ranges::find(group, normalizedA) != group.end() && std::ranges::find(group, normalizedB) != group.end();
}

// One kill advances every open mission that matches it, not just the first. The panels, the badge
// and the listeners are refreshed once after the loop, and not at all if nothing matched.
void MissionsUI::TryApplyLocalMissionKill(std::string_view npcName) {
    bool changed = false;
    for (MissionState& state : _states) {
        const Mission* def = GetMissionDef(state.missionId);
        if (state.mission_end != 0 || !def) continue;
        // A killSceneId below 1 means that the kill counts in any scene.
        if (def->killSceneId >= 1 && Scenes::Active().BuildIndex() != def->killSceneId) continue;
        if (!IsMissionNpcMatch(def->nickNameNpc, npcName) || state.killNps >= def->killNps) continue;
        const int32_t count = state.killNps + 1;
        int32_t& floor = localMissionProgressFloors[state.missionId];
        floor = std::max(floor, count);
        state.killNps = count;
        // At 4 of 5 a kill gives count 5 and floor 5, and the mission ends. A "Side" mission stays
        // at 0 instead, because IsMissionReadyToTurnInNow accepts a mission only while mission_end
        // is 0.
        state.mission_end = count >= def->killNps && !IsMissionCategory(def, "Side") ? 1 : 0;
        changed = true;
    }
    if (!changed) return;
    RefreshSelectedMissionPanel();
    RefreshActiveMissionPanel();
    UpdateBadge();
    NotifyMissionStatesChanged();
}

void MissionsUI::ApplyLocalMissionProgressFloors() {
    if (localMissionProgressFloors.empty()) return;
    std::vector<int32_t> caughtUp;
    for (MissionState& state : _states) {
        const auto floor = localMissionProgressFloors.find(state.missionId);
        if (floor == localMissionProgressFloors.end()) continue;
        // With a floor of 4, a state showing 2 is raised to 4, while one showing 4 or already
        // ended releases the floor. A mission without a definition keeps its floor for a later
        // call.
        if (state.mission_end == 0 && state.killNps < floor->second) {
            const Mission* def = GetMissionDef(state.missionId);
            if (!def || def->killNps < 1) continue;
            state.killNps = std::min(floor->second, def->killNps);
            state.mission_end = state.killNps >= def->killNps && !IsMissionCategory(def, "Side") ? 1 : 0;
        } else {
            caughtUp.push_back(state.missionId);
        }
    }
    for (const int32_t id : caughtUp) localMissionProgressFloors.erase(id);
}

bool MissionsUI::SyncInventoryTurnInMissionProgress() {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory) return false;
    bool changed = false;
    for (MissionState& state : _states) {
        if (state.mission_end != 0) continue;
        const auto requirement = TryGetTurnInRequirement(state.missionId);
        if (!requirement || requirement->amount < 1 || IsBlank(requirement->itemName)) continue;
        const int held = inventory->GetItemCountInventory(SlotType::Inventory, requirement->itemName) +
                         inventory->GetItemCountInventory(SlotType::Sklad, requirement->itemName);
        // Held items beyond the need are cut off: 7 of 5 shows 5. If the player later holds 2, the
        // count drops to 2.
        const int32_t count = std::clamp(held, 0, requirement->amount);
        if (count == state.killNps) continue;
        state.killNps = count;
        changed = true;
    }
    return changed;
}

void MissionsUI::TryCompleteInventoryCollectionMissions() {
    if (SyncInventoryTurnInMissionProgress()) {
        RefreshSelectedMissionPanel();
        RefreshActiveMissionPanel();
        UpdateBadge();
        NotifyMissionStatesChanged();
    }
    if (TcpGameClient::Connected()) TryCompleteInventoryCollectionMission(67, "Канистра бензина", 3);
}

// Sends one end request for as long as the items are held. With 3 required, reaching 3 sends it
// and staying at 3 does not; falling to 2 clears the pending mark, so reaching 3 again sends
// another.
void MissionsUI::TryCompleteInventoryCollectionMission(int32_t missionId, std::string_view itemName,
                                                       int32_t requiredAmount) {
    if (requiredAmount < 1 || IsBlank(itemName)) return;
    if (!IsOpenListed(missionId)) {
        _pendingInventoryMissionCompletions.erase(missionId);
        return;
    }
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory) return;
    const int held = inventory->GetItemCountInventory(SlotType::Inventory, itemName) +
                     inventory->GetItemCountInventory(SlotType::Sklad, itemName);
    if (held < requiredAmount) {
        _pendingInventoryMissionCompletions.erase(missionId);
    } else if (_pendingInventoryMissionCompletions.insert(missionId).second) {
        if (TcpGameClient* client = TcpGameClient::Connected())
            client->Send(MissionEndRequestMessage{.missionId = missionId});
    }
}

}  // namespace cinder
