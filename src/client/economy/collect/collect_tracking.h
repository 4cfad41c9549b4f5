#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/signal.h"
#include "base/text.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"

namespace cinder {

/// The barter offers whose ingredients the player is gathering: up to five, in the order they were started, one of
/// them the active collect target. They are kept in the preferences, for every character of the device. It also
/// tells guidance what an offer still lacks and where its ingredients drop.
class CollectTracking {
public:
    static constexpr size_t kMaxTracked = 5;

    /// One ingredient that the player has too few of.
    struct Need {
        std::string itemName;
        int32_t have = 0;
        int32_t need = 0;

        bool operator==(const Need&) const = default;
    };

    static std::span<const std::string> TrackedItemNames();
    /// Whether anything is tracked, whatever the active target.
    static bool IsActive();
    static std::optional<std::string> ActiveItemName();
    /// Counts the saves; a reader compares it with the value it saw last.
    static int32_t Version();
    /// Raised after every save.
    static Signal<>& Changed();

    static bool IsTracking(std::string_view itemName);
    static bool IsTracking(const ItemScriptblObjectsOnline* item);
    /// Tracks the offer and makes it the active target when one of its missing ingredients drops from creatures;
    /// says why not otherwise.
    static bool Start(const ItemScriptblObjectsOnline* item);
    static void Stop(std::string_view itemName);
    static void Stop(const ItemScriptblObjectsOnline* item);
    static bool IsActiveCollect(std::string_view itemName);
    static void SetActive(std::string_view itemName);
    static void ClearActive();
    static ItemAsset GetActiveItem();
    /// Those that the catalogue knows, in the order they were started.
    static std::vector<ItemAsset> GetTrackedItems();

    /// The ingredients that the offer lacks, in the order of its recipe. None while nobody can count what the player
    /// owns: with no inventory window, "unknown" is not "nothing missing".
    static std::optional<std::vector<Need>> GetMissing(const ItemScriptblObjectsOnline* item);

    static bool DropsFromMobs(std::string_view itemName);
    /// The combat scenes whose loot lists the item, in the order of the scenes.
    static std::span<const int32_t> DropScenes(std::string_view itemName);
    /// Empty for a scene that is not a combat scene.
    static std::string LocationKeyForScene(int32_t sceneId);

private:
    static CollectTracking& State();
    static CollectTracking& Loaded();
    static CollectTracking& Indexed();
    void Load();
    void Write() const;
    void Save();
    void BuildDropIndex();

    std::vector<std::pair<int32_t, std::string>> _combatScenes;
    std::optional<std::unordered_map<std::string, std::vector<int32_t>, TextHash, std::equal_to<>>> _dropScenesByItem;
    std::vector<std::string> _tracked;
    std::optional<std::string> _active;
    bool _loaded = false;
    int32_t _version = 0;
    Signal<> _changed;
};

}  // namespace cinder
