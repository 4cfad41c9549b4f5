#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/ref.h"
#include "client/world/interaction/world_interactable.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "shared/records/corpse_loot_slot.h"

namespace cinder {

class Button;
class Label;
class Sprite;
class SpriteRenderer;
struct DungeonChestOpenResponse;
struct DungeonChestTakeResponse;

/// A chest in a dungeon room, known to the server by the session and its room's id. Using it asks the server to open
/// it; it looks open once opened and empty once its last stack was taken.
class DungeonChestView final : public Component, public IWorldInteractable {
public:
    static void Describe(TypeBuilder<DungeonChestView>& type);

    /// Gives the chest of that room its open look.
    static void NotifyChestOpened(const std::string& roomId);
    static void NotifyChestEmptied(const std::string& roomId);
    /// In the dungeon window's message line, or the log without one.
    static void ShowNotification(const std::string& message);
    /// The chest of that room, if one is enabled.
    static DungeonChestView* Find(const std::string& roomId);

    WorldObjectKind InteractableKind() const override { return WorldObjectKind::DungeonChest; }
    int32_t InteractableId() const override { return 0; }
    void OnInteractButton() override;

    void OnChestOpened();
    void MarkEmpty();
    bool IsEmpty() const { return _empty; }

    float detectRadius = 1.5f;
    Ref<SpriteRenderer> chestSprite;
    Asset<Sprite> spriteClosed;
    Asset<Sprite> spriteOpen;
    Asset<Sprite> spriteEmpty;
    Ref<Object> lockIcon;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    std::string RoomId() const;

    bool _empty = false;
    /// The id under which this chest is registered, as its room named it when enabled.
    std::string _registeredAs;
    static inline std::map<std::string, Ref<DungeonChestView>, std::less<>> _allViews;
};

/// The loot of an opened dungeon chest beside the inventory: one slot per stack, taken one by one or all at once. The
/// server's answer to each take says what remains.
class DungeonChestUI final : public Component {
public:
    static void Describe(TypeBuilder<DungeonChestUI>& type);
    static inline Ref<DungeonChestUI> Instance;

    void HandleOpen(const DungeonChestOpenResponse& response);
    void HandleTake(const DungeonChestTakeResponse& response);
    void TakeItem(const std::string& item, int32_t amount);
    void TakeAll();
    void Close();
    bool IsOpen() const;
    const std::vector<CorpseLootSlot>& Items() const { return _items; }

    Ref<Object> panelRoot;
    Ref<Object> slotsContainer;
    Ref<Object> slotPrefab;
    Ref<Button> takeAllButton;
    Ref<Label> hintText;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

    void Render();
    void ClearSlots();

    std::string _currentRoomId;
    int32_t _currentSessionId = 0;
    std::vector<CorpseLootSlot> _items;
    std::vector<Ref<Object>> _slotObjects;
};

}  // namespace cinder
