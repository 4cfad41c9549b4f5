/*
 * Joins the dungeon chests standing in the world to the one panel that shows their loot, with the
 * server deciding each step. A chest sends an open request for its room; the panel receives the
 * answer, tells the chest to change its look and draws a cell for each stack. Clicking a cell or
 * taking all sends take requests, and the answers redraw the rest or close the panel and mark the
 * chest empty. The two halves find each other by room id, through a static map that chests enter
 * when enabled and leave when disabled.
 */
#include "client/modes/dungeons/dungeon_chest.h"

#include "base/log.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/containers/corpse_slot_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/modes/dungeons/dungeon_client_registry.h"
#include "client/modes/dungeons/dungeon_room_definition.h"
#include "client/modes/dungeons/dungeon_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "engine/assets/asset_field.h"
#include "engine/physics/colliders.h"
#include "engine/platform/platform.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/elements/ui_authoring.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_element.h"
#include "shared/protocol/messages/modes/dungeon.h"

namespace cinder {
namespace {

// Gives 0 without a registry, which the callers treat like any id below 1: not in a dungeon.
int32_t CurrentSession() {
    const DungeonClientRegistry* registry = DungeonClientRegistry::Instance.Get();
    return registry ? registry->CurrentSessionId() : 0;
}

NotificationOutlet& Notices() {
    return Service<NotificationOutlet>();
}

}  // namespace

// The chest in the world

void DungeonChestView::Describe(TypeBuilder<DungeonChestView>& type) {
    type.Field("detectRadius", &DungeonChestView::detectRadius);
    type.Field("chestSprite", &DungeonChestView::chestSprite);
    type.Field("spriteClosed", &DungeonChestView::spriteClosed);
    type.Field("spriteOpen", &DungeonChestView::spriteOpen);
    type.Field("spriteEmpty", &DungeonChestView::spriteEmpty);
    type.Field("lockIcon", &DungeonChestView::lockIcon);
}

void DungeonChestView::OnCreate() {
    // The chest's own collider becomes a trigger centred on it; without one, the same radius goes
    // to the interaction anchor instead.
    if (auto* circle = Owner().Get<CircleCollider>()) {
        circle->SetTrigger(true);
        circle->SetRadius(detectRadius);
        circle->SetOffset(Vec2(0));
    } else {
        WorldInteractionAnchor::DefineCircle(*this, detectRadius);
    }
}

std::string DungeonChestView::RoomId() const {
    return DungeonRoomDefinition::RoomIdAbove(Owner());
}

void DungeonChestView::OnEnable() {
    WorldInteractionAnchor::Bind(*this);
    // The id is kept as registered, so that OnDisable looks up the same key even if RoomId would
    // answer differently by then. A chest with an empty id stays out of the map, and the Notify
    // calls don't reach it.
    _registeredAs = RoomId();
    // A later chest of the same room takes the place of an earlier one.
    if (!_registeredAs.empty()) _allViews.insert_or_assign(_registeredAs, Ref<DungeonChestView>(*this));
}

void DungeonChestView::OnDisable() {
    WorldInteractionAnchor::Unbind(*this);
    // Removes the entry only while it is this chest's own. If chests A and B share a room and B
    // came later, disabling A must leave B's entry in place.
    if (const auto found = _allViews.find(_registeredAs); found != _allViews.end() && found->second == this) {
        _allViews.erase(found);
    }
}

// Only asks the server; the look changes when the answer reaches NotifyChestOpened. An emptied
// chest ignores the button without a notice, a mounted player is told to dismount, and outside a
// dungeon there is just a log line.
void DungeonChestView::OnInteractButton() {
    if (_empty) return;
    if (Service<VehicleOutlet>().IsLocalPlayerMounted()) {
        Notices().Say("bike.dismount_first");
        return;
    }
    const int32_t session = CurrentSession();
    if (session < 1) {
        Log::Warning("[DungeonChest] Не в данже — игнорирую взаимодействие.");
        return;
    }
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendDungeonChestOpenRequest(session, RoomId());
}

void DungeonChestView::OnChestOpened() {
    // The lock goes first, so it disappears even when a missing sprite ends the method early.
    if (lockIcon) lockIcon->SetActive(false);
    if (!chestSprite || !spriteOpen) {
        Log::Warning("[DungeonChest] Не могу сменить спрайт: chestSprite={} spriteOpen={} on '{}'",
                     chestSprite ? "True" : "False", spriteOpen ? "True" : "False", Owner().Name());
        return;
    }
    chestSprite->SetSprite(spriteOpen);
}

void DungeonChestView::MarkEmpty() {
    // Set apart from the sprite, so a chest without an empty look still stops answering the
    // button.
    _empty = true;
    if (chestSprite && spriteEmpty) chestSprite->SetSprite(spriteEmpty);
}

// Null for a room with no registered chest, so callers have to test the result.
DungeonChestView* DungeonChestView::Find(const std::string& roomId) {
    const auto found = _allViews.find(roomId);
    return found == _allViews.end() ? nullptr : found->second.Get();
}

void DungeonChestView::NotifyChestOpened(const std::string& roomId) {
    if (DungeonChestView* chest = Find(roomId)) return chest->OnChestOpened();
    Log::Warning("[DungeonChest] NotifyChestOpened: roomId='{}' не найден в _allViews (всего: {})", roomId,
                 _allViews.size());
}

void DungeonChestView::NotifyChestEmptied(const std::string& roomId) {
    if (DungeonChestView* chest = Find(roomId)) chest->MarkEmpty();
}

// Goes to the dungeon window if there is one, otherwise just to the log, where the player won't
// see it.
void DungeonChestView::ShowNotification(const std::string& message) {
    if (DungeonUI* window = DungeonUI::Instance.Get()) return window->ShowError(message);
    Log::Info("[DungeonChest] {}", message);
}

// The loot panel

void DungeonChestUI::Describe(TypeBuilder<DungeonChestUI>& type) {
    type.Field("panelRoot", &DungeonChestUI::panelRoot);
    type.Field("slotsContainer", &DungeonChestUI::slotsContainer);
    type.Field("slotPrefab", &DungeonChestUI::slotPrefab);
    type.Field("takeAllButton", &DungeonChestUI::takeAllButton);
    type.Field("hintText", &DungeonChestUI::hintText);
    type.Method("Close", &DungeonChestUI::Close);
    type.Method("TakeAll", &DungeonChestUI::TakeAll);
}

void DungeonChestUI::OnCreate() {
    // A panel that fails to claim the instance stops here, with its hint and root left untouched.
    if (!ClaimInstance(Instance, *this)) return;
    // A finger taps where a mouse clicks.
    if (Label* hint = hintText.Get(); hint && Service<Platform>().isMobile) {
        Service<UiAuthoring>().BindCaption(*hint, "corpse.loot_hint_touch");
    }
    if (panelRoot) panelRoot->SetActive(false);
}

void DungeonChestUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void DungeonChestUI::OnEnable() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    // The client has to exist by the time the panel is enabled: OnFrame doesn't retry, and the
    // take-all button is bound below this check too.
    if (!client) return;
    Listen(client->OnDungeonChestOpenResponse, &DungeonChestUI::HandleOpen);
    Listen(client->OnDungeonChestTakeResponse, &DungeonChestUI::HandleTake);
    if (Button* button = takeAllButton.Get()) Listen(button->OnClick, [this] { TakeAll(); });
}

void DungeonChestUI::OnFrame() {
    // Mounting a vehicle and starting to build both put the chest away.
    if (IsOpen() && (Service<VehicleOutlet>().IsLocalPlayerMounted() || Service<BuildingOutlet>().IsBuildPanelOpen()))
        Close();
}

bool DungeonChestUI::IsOpen() const {
    return panelRoot && panelRoot->IsActiveSelf();
}

void DungeonChestUI::HandleOpen(const DungeonChestOpenResponse& response) {
    // Tested before success, so that a locked chest names the key it needs instead of giving the
    // general refusal.
    if (response.lockedByKey) {
        Notices().Say("dungeon.need_item_key", response.requiredKeyName);
        return;
    }
    if (!response.success) {
        if (response.error.empty()) {
            Notices().Say("dungeon.chest_unavailable");
        } else {
            Notices().ShowNotification(NoticeText::FromServer(response.error));
        }
        return;
    }
    // Room, session and items are replaced only after a successful answer, so a refused open
    // leaves the present loot as it was. The session comes from the registry at this moment, not
    // from the response.
    _currentRoomId = response.roomId;
    _currentSessionId = CurrentSession();
    _items = response.items;
    // Comes before the check for no items, so that a chest with nothing in it gets its open look
    // as well.
    DungeonChestView::NotifyChestOpened(_currentRoomId);
    if (_items.empty()) {
        // The chest keeps its open look, and may be used again.
        Notices().Say("dungeon.chest_empty");
        return;
    }
    Render();
    if (panelRoot) InventoryUI::ShowBeside(*panelRoot, true);
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->EnsureInventoryOpen();
}

void DungeonChestUI::ClearSlots() {
    for (const Ref<Object>& slot : _slotObjects) {
        if (!slot) continue;
        // Hidden before it is destroyed, so that an old cell doesn't show among the new ones
        // should its removal take effect later.
        slot->SetActive(false);
        slot->Destroy();
    }
    _slotObjects.clear();
}

// Rebuilds all cells from _items rather than updating them, so it can be called after any change
// of the list. Without a container or a template the old cells are still cleared.
void DungeonChestUI::Render() {
    ClearSlots();
    if (!slotsContainer || !slotPrefab) return;
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    for (const CorpseLootSlot& stack : _items) {
        Object& slot = slotPrefab->Clone(slotsContainer.Get());
        // The count is read before the cell is added, so names run from ChestSlot0.
        slot.SetName("ChestSlot" + std::to_string(_slotObjects.size()));
        slot.SetActive(true);
        _slotObjects.emplace_back(slot);
        // The template stays out of the grid, but a copy is one of its cells.
        if (LayoutElement* element = slot.Get<LayoutElement>()) element->SetIgnoreLayout(false);
        const ItemAsset definition = client ? client->GetItem(stack.item) : nullptr;
        // Item and amount are copied for the callbacks, which outlive this loop. A reference to
        // the stack would dangle once HandleTake replaces _items.
        const std::string item = stack.item;
        const int32_t amount = stack.amount;
        // The slot's own component is preferred, and two of its callbacks take the stack. A
        // template without one falls back on a button among its children, even an inactive one.
        if (CorpseSlotUI* corpseSlot = slot.Get<CorpseSlotUI>()) {
            corpseSlot->Bind(
                {}, [this, item, amount](CorpseSlotUI&) { TakeItem(item, amount); },
                [this, item, amount](CorpseSlotUI&, SlotCanvas*) { TakeItem(item, amount); }, {});
            corpseSlot->SetItem(item, amount, true, 0, "", 0);
        } else if (Button* button = slot.FindInChildren<Button>(Include::Inactive)) {
            button->OnClick.Subscribe(*this, [this, item, amount] { TakeItem(item, amount); });
        }
        if (SlotCanvas* canvas = slot.Get<SlotCanvas>()) {
            canvas->SetItem(definition);
            canvas->slotAmount = amount;
            // An item without a definition is drawn as an empty cell with no icon, but its click
            // still asks for the stack by id.
            canvas->isEmpty = !definition || amount < 1;
            canvas->SetColor();
            canvas->SetIcon(definition ? definition->icon.Get() : nullptr);
            // A single piece shows no count.
            canvas->SetAmountText(amount < 2 ? "" : std::to_string(amount));
        }
    }
}

void DungeonChestUI::TakeItem(const std::string& item, int32_t amount) {
    if (_currentSessionId < 1) return;
    // The whole stack is always asked for.
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->SendDungeonChestTakeRequest(_currentSessionId, _currentRoomId, item, amount);
    }
}

// Sends one request per stack, so three stacks make three requests. TakeItem must leave _items
// alone, as the loop is walking it.
void DungeonChestUI::TakeAll() {
    if (_items.empty() || _currentSessionId <= 0) return;
    // The panel changes only with the answers.
    for (const CorpseLootSlot& stack : _items) TakeItem(stack.item, stack.amount);
}

void DungeonChestUI::HandleTake(const DungeonChestTakeResponse& response) {
    // A refused take shows nothing.
    if (!response.success || response.roomId != _currentRoomId) return;
    // A missing list and an empty one both mean that nothing is left. With two stacks remaining,
    // the panel is redrawn with two cells and the chest isn't marked empty.
    if (response.remainingItems && !response.remainingItems->empty()) {
        _items = *response.remainingItems;
        Render();
        return;
    }
    _items.clear();
    Close();
    // Still has the right room, because Close leaves _currentRoomId as it is.
    DungeonChestView::NotifyChestEmptied(_currentRoomId);
}

// Clears the cells but keeps the items, room and session, so an answer that arrives after closing
// still matches its room. The panel is put away only if active, which makes a repeated call
// harmless.
void DungeonChestUI::Close() {
    ClearSlots();
    if (panelRoot && panelRoot->IsActiveSelf()) InventoryUI::ShowBeside(*panelRoot, false);
}

}  // namespace cinder
