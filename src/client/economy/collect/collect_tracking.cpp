/*
 * Keeps the names of the items whose ingredients the player gathers, one of them the active
 * target, and works out which ingredients are short and which combat scenes drop them. The static
 * methods share the one CollectTracking that Service holds: Loaded reads the preferences at first
 * use, Indexed builds the drop index at first use. Start, Stop, SetActive and ClearActive end in
 * Save, which writes the list, raises the version and then signals. Start joins the two halves, as
 * it asks GetMissing and DropsFromMobs before it accepts an item.
 */
#include "client/economy/collect/collect_tracking.h"

#include <algorithm>

#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/localization/naming.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "shared/catalogs/items/craft_rules.h"
#include "shared/catalogs/locations/high_level_locations.h"
#include "shared/catalogs/loot/fixed_loot_tables.h"

namespace cinder {
namespace {

constexpr std::string_view kItemsKey = "collect_track_items";
// Written by each Write, even when the value is empty, so that Load can tell a cleared target from
// preferences that hold none.
constexpr std::string_view kActiveKey = "collect_track_active";
/// One name, as older versions kept it.
constexpr std::string_view kOlderItemKey = "collect_track_item";
// A tracked name must not contain this character, because Load splits the stored text on it: "A|B"
// comes back as two names.
constexpr char kSeparator = '|';

/// The combat scenes that the location table does not list, with their loot tables' keys.
const std::pair<int32_t, std::string_view> kFixedCombatScenes[] = {
    {3, "Online"},    {7, "Online 0.5"}, {4, "Online 1"},  {5, "Online 2"},   {6, "Online 3"},   {8, "Online 4"},
    {20, "Online 6"}, {21, "Online 7"},  {24, "Online 8"}, {27, "Online 10"}, {28, "Online 11"},
};

bool Contains(std::span<const std::string> names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

}  // namespace

CollectTracking& CollectTracking::State() {
    return Service<CollectTracking>();
}

// State alone does not read the preferences. A method that touches _tracked or _active has to come
// through here, or it would see an empty list and its save would overwrite the stored one.
CollectTracking& CollectTracking::Loaded() {
    CollectTracking& state = State();
    if (!state._loaded) state.Load();
    return state;
}

// The index is built once and not dropped again, so the spans that DropScenes hands out keep
// pointing at live data. It needs no preferences, hence State and not Loaded.
CollectTracking& CollectTracking::Indexed() {
    CollectTracking& state = State();
    if (!state._dropScenesByItem) state.BuildDropIndex();
    return state;
}

// Drops blank pieces, repeats and whatever exceeds kMaxTracked: "A|B|A| |C" gives A, B, C. It
// raises neither the version nor the signal, even when it writes the older name under the new
// keys.
void CollectTracking::Load() {
    _loaded = true;
    _tracked.clear();
    _active.reset();
    auto& preferences = Service<Preferences>();
    std::string text = preferences.GetString(kItemsKey);
    bool fromOlderKey = false;
    if (text.empty()) {
        text = preferences.GetString(kOlderItemKey);
        // This one read uses the older key up. If it stayed, its name would come back at a later
        // start, after the player had emptied the new list.
        preferences.Remove(kOlderItemKey);
        fromOlderKey = true;
    }
    for (const std::string& piece : Split(text, kSeparator)) {
        if (IsBlank(piece) || Contains(_tracked, piece) || _tracked.size() >= kMaxTracked) continue;
        _tracked.push_back(piece);
    }
    // With no stored target the first name becomes active. A stored value that is empty or not in
    // the list leaves no target, so a choice to have none survives a restart.
    if (!preferences.Has(kActiveKey)) {
        if (!_tracked.empty()) _active = _tracked.front();
    } else if (std::string active = preferences.GetString(kActiveKey); Contains(_tracked, active)) {
        _active = std::move(active);
    }
    // Kept under the new keys at once, so that it is not lost if the program ends before the next change.
    if (fromOlderKey && !_tracked.empty()) Write();
}

void CollectTracking::Write() const {
    auto& preferences = Service<Preferences>();
    if (_tracked.empty()) {
        preferences.Remove(kItemsKey);
    } else {
        preferences.SetString(kItemsKey, Join(_tracked, std::string_view(&kSeparator, 1)));
    }
    preferences.SetString(kActiveKey, _active.value_or(""));
}

// The version rises before the signal, so a listener that reads Version in its handler already
// gets the new number.
void CollectTracking::Save() {
    Write();
    ++_version;
    _changed.RaiseToAll();
}

std::span<const std::string> CollectTracking::TrackedItemNames() {
    return Loaded()._tracked;
}

bool CollectTracking::IsActive() {
    return !Loaded()._tracked.empty();
}

std::optional<std::string> CollectTracking::ActiveItemName() {
    return Loaded()._active;
}

int32_t CollectTracking::Version() {
    return State()._version;
}

Signal<>& CollectTracking::Changed() {
    return State()._changed;
}

bool CollectTracking::IsTracking(std::string_view itemName) {
    return !itemName.empty() && Contains(Loaded()._tracked, itemName);
}

bool CollectTracking::IsTracking(const ItemScriptblObjectsOnline* item) {
    return item && IsTracking(item->itemName);
}

// True means that the item is tracked on return, also when it was before; that early return leaves
// the active target as it was. A refusal leaves the list untouched.
bool CollectTracking::Start(const ItemScriptblObjectsOnline* item) {
    if (!item) return false;
    CollectTracking& state = Loaded();
    if (Contains(state._tracked, item->itemName)) return true;
    auto& notices = Service<NotificationOutlet>();
    if (state._tracked.size() >= kMaxTracked) {
        notices.Say("barter.track_limit", static_cast<int32_t>(kMaxTracked));
        return false;
    }
    const auto missing = GetMissing(item);
    // Nobody can count what the player owns: that is no reason to call the offer complete.
    if (!missing) return false;
    const ItemDef def = item->itemInfo;
    // An item without requirements lands here too, since GetMissing returns an empty list for it.
    if (missing->empty()) {
        notices.Say("barter.track_all_collected", [def] { return ItemNaming::GetDisplayName(def); });
        return false;
    }
    const bool dropsSomewhere =
        std::ranges::any_of(*missing, [](const Need& need) { return DropsFromMobs(need.itemName); });
    if (!dropsSomewhere) {
        notices.Say("barter.track_no_mob_source");
        return false;
    }
    state._tracked.push_back(item->itemName);
    state._active = item->itemName;
    state.Save();
    notices.Say("barter.track_started", [def] { return ItemNaming::GetDisplayName(def); });
    return true;
}

// Stopping the active item leaves no target; none of the remaining names takes its place.
void CollectTracking::Stop(std::string_view itemName) {
    if (itemName.empty()) return;
    CollectTracking& state = Loaded();
    const auto found = std::ranges::find(state._tracked, itemName);
    if (found == state._tracked.end()) return;
    state._tracked.erase(found);
    if (state._active == itemName) state._active.reset();
    state.Save();
}

void CollectTracking::Stop(const ItemScriptblObjectsOnline* item) {
    if (item) Stop(item->itemName);
}

bool CollectTracking::IsActiveCollect(std::string_view itemName) {
    return !itemName.empty() && Loaded()._active == itemName;
}

// A name that is not tracked is ignored, which keeps the active target a member of the list.
void CollectTracking::SetActive(std::string_view itemName) {
    CollectTracking& state = Loaded();
    if (!Contains(state._tracked, itemName) || state._active == itemName) return;
    state._active = std::string(itemName);
    state.Save();
}

void CollectTracking::ClearActive() {
    CollectTracking& state = Loaded();
    if (!state._active) return;
    state._active.reset();
    state.Save();
}

ItemAsset CollectTracking::GetActiveItem() {
    const auto active = ActiveItemName();
    if (!active) return nullptr;
    const auto& byName = ClientItemsBootstrap::ByName();
    const auto found = byName.find(*active);
    return found == byName.end() ? nullptr : found->second;
}

std::vector<ItemAsset> CollectTracking::GetTrackedItems() {
    std::vector<ItemAsset> items;
    const auto& byName = ClientItemsBootstrap::ByName();
    for (const std::string& name : TrackedItemNames()) {
        if (const auto found = byName.find(name); found != byName.end() && found->second)
            items.push_back(found->second);
    }
    return items;
}

// An empty list means that nothing is short, nullopt that no inventory is there to count. When 10
// are needed and 4 owned, the entry is have 4, need 10; with 10 owned there is no entry.
std::optional<std::vector<CollectTracking::Need>> CollectTracking::GetMissing(const ItemScriptblObjectsOnline* item) {
    std::vector<Need> missing;
    if (!item || item->itemInfo.requirements.empty()) return missing;
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory) return std::nullopt;
    for (const auto& [itemId, quantity] : CraftRules::SummedRequirements(item->itemInfo)) {
        const ItemAsset ingredient = ClientItemsBootstrap::GetItemById(itemId);
        if (!ingredient) continue;
        const int32_t have = inventory->GetCraftItemCount(ingredient->itemName);
        if (have < quantity) missing.push_back({.itemName = ingredient->itemName, .have = have, .need = quantity});
    }
    return missing;
}

// Gathers the combat scenes first, then turns their loot tables round, from items by scene to
// scenes by item. The scenes keep the fixed table's order, followed by the locations that it
// lacks.
void CollectTracking::BuildDropIndex() {
    _combatScenes.clear();
    for (const auto& [sceneId, key] : kFixedCombatScenes) _combatScenes.emplace_back(sceneId, key);
    for (const HighLevelLocations::Location& location : HighLevelLocations::All()) {
        if (location.IsCamp()) continue;
        const auto same = std::ranges::find(_combatScenes, location.SceneId, &std::pair<int32_t, std::string>::first);
        if (same == _combatScenes.end()) {
            _combatScenes.emplace_back(location.SceneId, location.Key);
        } else {
            // A scene in both tables keeps its place but takes the location table's key, so its
            // loot is read once, under that key.
            same->second = location.Key;
        }
    }
    auto& index = _dropScenesByItem.emplace();
    for (const auto& [sceneId, key] : _combatScenes) {
        for (const CorpseLootSlot& loot : LocationLootTables::Roll(key)) {
            if (IsBlank(loot.item)) continue;
            std::vector<int32_t>& scenes = index[loot.item];
            if (std::ranges::find(scenes, sceneId) == scenes.end()) scenes.push_back(sceneId);
        }
    }
}

bool CollectTracking::DropsFromMobs(std::string_view itemName) {
    if (itemName.empty()) return false;
    const auto& index = *Indexed()._dropScenesByItem;
    return index.find(itemName) != index.end();
}

std::span<const int32_t> CollectTracking::DropScenes(std::string_view itemName) {
    const auto& index = *Indexed()._dropScenesByItem;
    if (itemName.empty()) return {};
    const auto found = index.find(itemName);
    return found == index.end() ? std::span<const int32_t>() : std::span<const int32_t>(found->second);
}

std::string CollectTracking::LocationKeyForScene(int32_t sceneId) {
    const auto& scenes = Indexed()._combatScenes;
    const auto found = std::ranges::find(scenes, sceneId, &std::pair<int32_t, std::string>::first);
    return found == scenes.end() ? std::string() : found->second;
}

}  // namespace cinder
