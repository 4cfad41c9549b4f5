/*
 * Shows a trade with another player and sends this player's actions on it to the server.
 * TrySubscribe connects the window to the client's messages, and OnFrame repeats it until a client
 * exists. OnState then stores each state in `_state` and redraws names, slots, gold and buttons
 * from it. Drops, clicks and edits only send requests, so the offer slots stay as they are until
 * the next state arrives. `_state` is also the sign that a trade exists: the guards of the
 * requests read it, and Close empties it.
 */
#include "client/economy/shop/trade_ui.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "client/economy/shop/shop_ui.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/inventory/composition_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notice_text.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/progression/economy/game_economy_client.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/equipment_paint.h"

namespace cinder {
namespace {

// Looked up anew at each use and null while there is no client, so callers test the result before
// sending.
TcpGameClient* Client() {
    return TcpGameClient::Instatnce.Get();
}

std::string Mark(bool set) {
    return set ? "✓" : "—";
}

// Rounds up, so a timer of 4.2 shows 5 and 0 appears only when no time is left.
int32_t SecondsLeft(float timer) {
    return static_cast<int32_t>(std::ceil(timer));
}

}  // namespace

// `mySlots` and `partnerSlots` are not registered, only their roots, from which OnCreate fills the
// lists.
void TradeUI::Describe(TypeBuilder<TradeUI>& type) {
    type.Field("invitePanel", &TradeUI::invitePanel);
    type.Field("inviteText", &TradeUI::inviteText);
    type.Field("btnInviteYes", &TradeUI::btnInviteYes);
    type.Field("btnInviteNo", &TradeUI::btnInviteNo);
    type.Field("tradePanel", &TradeUI::tradePanel);
    type.Field("inventoryPanelToOpen", &TradeUI::inventoryPanelToOpen);
    type.Field("myNameText", &TradeUI::myNameText);
    type.Field("partnerNameText", &TradeUI::partnerNameText);
    type.Field("statusText", &TradeUI::statusText);
    type.Field("myGoldInput", &TradeUI::myGoldInput);
    type.Field("partnerGoldText", &TradeUI::partnerGoldText);
    type.Field("myFeeText", &TradeUI::myFeeText);
    type.Field("btnReady", &TradeUI::btnReady);
    type.Field("btnReadyText", &TradeUI::btnReadyText);
    type.Field("btnConfirm", &TradeUI::btnConfirm);
    type.Field("btnCancel", &TradeUI::btnCancel);
    type.Field("mySlotsRoot", &TradeUI::mySlotsRoot);
    type.Field("partnerSlotsRoot", &TradeUI::partnerSlotsRoot);
}

void TradeUI::OnCreate() {
    if (!ClaimInstance(Instance, *this)) return;
    const auto collect = [](const Ref<Object>& root, std::vector<Ref<SlotCanvas>>& into) {
        // A list that already has entries is kept. Otherwise the order in which the slots are
        // found becomes their trade index in MarkSlots, so rearranging them under the root changes
        // which offer each one shows.
        if (!root || !into.empty()) return;
        std::vector<SlotCanvas*> found;
        // Inactive slots are included, because the trade panel may be hidden when this runs.
        root->CollectInChildren(found, Include::Inactive);
        for (SlotCanvas* slot : found) into.emplace_back(*slot);
    };
    collect(mySlotsRoot, mySlots);
    collect(partnerSlotsRoot, partnerSlots);
}

void TradeUI::OnDestroy() {
    Unsubscribe();
    ReleaseInstance(Instance, *this);
}

void TradeUI::OnEnable() {
    TrySubscribe();
}

void TradeUI::OnDisable() {
    Unsubscribe();
}

// Returns whether the window is subscribed. The flag keeps repeated calls, from OnEnable and from
// each frame, from adding the handlers twice.
bool TradeUI::TrySubscribe() {
    if (_subscribed) return true;
    TcpGameClient* client = Client();
    if (!client) return false;
    client->OnTradeInviteNotify.Subscribe(*this, &TradeUI::OnInvite);
    client->OnTradeState.Subscribe(*this, &TradeUI::OnState);
    client->OnTradeEnded.Subscribe(*this, &TradeUI::OnEnded);
    client->OnDisconnected.Subscribe(*this, &TradeUI::OnConnectionLost);
    _subscribed = true;
    // Needs the lists that OnCreate filled. Running it again after the window is re-enabled writes
    // the same values.
    MarkSlots();
    WireControls();
    return true;
}

void TradeUI::Unsubscribe() {
    if (!_subscribed) return;
    // If the client is already gone there is nothing to detach from, but the flag below is still
    // cleared, so the next TrySubscribe attaches to whichever client exists then.
    if (TcpGameClient* client = Client()) {
        client->OnTradeInviteNotify.Unsubscribe(*this);
        client->OnTradeState.Unsubscribe(*this);
        client->OnTradeEnded.Unsubscribe(*this);
        client->OnDisconnected.Unsubscribe(*this);
    }
    _subscribed = false;
}

void TradeUI::MarkSlots() {
    for (size_t i = 0; i < mySlots.size(); ++i) {
        // A missing slot is skipped without closing the gap, so the slots after it keep the index
        // that the messages use.
        if (!mySlots[i]) continue;
        mySlots[i]->isTradeSlot = true;
        mySlots[i]->isPartnerSlot = false;
        mySlots[i]->tradeSlotIndex = static_cast<int32_t>(i);
    }
    for (size_t i = 0; i < partnerSlots.size(); ++i) {
        if (!partnerSlots[i]) continue;
        // Partner slots carry an index too, but with `isTradeSlot` false OnDropToTrade does not
        // take them as a target.
        partnerSlots[i]->isTradeSlot = false;
        partnerSlots[i]->isPartnerSlot = true;
        partnerSlots[i]->tradeSlotIndex = static_cast<int32_t>(i);
    }
}

void TradeUI::WireControls() {
    // Once: enabling the window again subscribes to the messages again, but never adds a second handler here.
    if (_wired) return;
    _wired = true;
    if (btnInviteYes) btnInviteYes->OnClick.Subscribe(*this, [this] { Respond(true); });
    if (btnInviteNo) btnInviteNo->OnClick.Subscribe(*this, [this] { Respond(false); });
    if (btnReady) btnReady->OnClick.Subscribe(*this, &TradeUI::OnReadyClick);
    if (btnConfirm) btnConfirm->OnClick.Subscribe(*this, &TradeUI::OnConfirmClick);
    if (btnCancel) btnCancel->OnClick.Subscribe(*this, &TradeUI::OnCancelClick);
    if (myGoldInput) {
        myGoldInput->OnEndEdit.Subscribe(*this, &TradeUI::OnGoldEdited);
        myGoldInput->OnValueChanged.Subscribe(*this, &TradeUI::OnGoldValueChanged);
    }
}

void TradeUI::OnFrame() {
    if (!_subscribed) TrySubscribe();
    // A deadline of 0 means that no invitation is waiting. One that runs out is only hidden; no
    // answer is sent for it.
    if (_inviteHideAt > 0 && Time::UnscaledNow() >= _inviteHideAt) {
        SetShown(invitePanel, false);
        _inviteHideAt = 0;
    }
}

// Looks at the phase alone. The two drop handlers use this, while clicks, splits, removals of an
// amount and reordering go through IsEditing, which also needs the panel to be active.
bool TradeUI::InEditing() const {
    return _state && _state->phase == TradePhase::Editing;
}

bool TradeUI::IsEditing() const {
    return InEditing() && tradePanel && tradePanel->IsActive();
}

// What the inventory asks.

void TradeUI::OnInventorySlotClicked(const SlotCanvas* slot) {
    if (!IsEditing() || !slot || !slot->item() || slot->isEmpty) return;
    // Offers the whole stack, at least 1, with -1 because a click names no trade slot.
    if (TcpGameClient* client = Client())
        client->SendTradeAddItem(slot->slotType, slot->slotId, std::max(1, slot->slotAmount), -1);
}

void TradeUI::OnDropToTrade(const SlotCanvas* inventorySlot, const SlotCanvas* targetTradeSlot) {
    if (!InEditing() || !inventorySlot || !inventorySlot->item() || inventorySlot->isEmpty) return;
    // Only one of the player's own trade slots gives a target. A drop on the third slot sends
    // index 2; a drop on a partner slot or on no slot sends -1.
    const int32_t target = targetTradeSlot && targetTradeSlot->isTradeSlot ? targetTradeSlot->tradeSlotIndex : -1;
    if (TcpGameClient* client = Client()) {
        client->SendTradeAddItem(inventorySlot->slotType, inventorySlot->slotId, std::max(1, inventorySlot->slotAmount),
                                 target);
    }
}

void TradeUI::OnDropFromTrade(int32_t tradeSlotIndex, std::optional<SlotType> targetType, int32_t targetSlotId) {
    if (!InEditing()) return;
    // Only the bag and the warehouse can be named as the destination. A drop on bag slot 4 sends
    // that type and 4, while a drop on another kind of slot, or on none, sends -1 for both.
    const bool named = targetType && (*targetType == SlotType::Inventory || *targetType == SlotType::Sklad);
    if (TcpGameClient* client = Client()) {
        // The amount 0 stands for the whole stack here; RemoveAmountFromTrade refuses 0, so the
        // two requests cannot be confused.
        client->SendTradeRemoveItem(tradeSlotIndex, 0, named ? static_cast<int32_t>(*targetType) : -1,
                                    named ? targetSlotId : -1);
    }
}

void TradeUI::RemoveAmountFromTrade(int32_t tradeSlotIndex, int32_t amount) {
    // With six slots the indices 0 to 5 pass. std::ssize is signed, so the comparison with a
    // signed index needs no conversion.
    if (!IsEditing() || tradeSlotIndex < 0 || tradeSlotIndex >= std::ssize(mySlots) || amount <= 0) return;
    const SlotCanvas* slot = mySlots[tradeSlotIndex].Get();
    if (!slot || slot->isEmpty) return;
    if (TcpGameClient* client = Client()) client->SendTradeRemoveItem(tradeSlotIndex, amount, -1, -1);
}

void TradeUI::SplitInTrade(int32_t tradeSlotIndex, int32_t amount) {
    if (!IsEditing() || tradeSlotIndex < 0 || tradeSlotIndex >= std::ssize(mySlots) || amount <= 0) return;
    const SlotCanvas* slot = mySlots[tradeSlotIndex].Get();
    if (!slot || slot->isEmpty) return;
    if (TcpGameClient* client = Client()) client->SendTradeSplit(tradeSlotIndex, amount);
}

void TradeUI::OnReorderTrade(int32_t fromIndex, int32_t toIndex) {
    // Dropping a slot onto itself changes nothing, so nothing is sent.
    if (!IsEditing() || fromIndex == toIndex || fromIndex < 0 || fromIndex >= std::ssize(mySlots)) return;
    const SlotCanvas* slot = mySlots[fromIndex].Get();
    if (!slot || slot->isEmpty) return;
    if (TcpGameClient* client = Client()) client->SendTradeReorder(fromIndex, toIndex);
}

// Closing the inventory during a trade asks the server to cancel it. `_state` stays until the end
// comes back through OnEnded.
void TradeUI::OnInventoryClosed() {
    if (!_state) return;
    if (TcpGameClient* client = Client()) client->SendTradeCancel();
}

// The controls.

void TradeUI::Respond(bool yes) {
    SetShown(invitePanel, false);
    // The deadline goes together with the panel, so OnFrame has nothing left to hide for an
    // invitation that was answered.
    _inviteHideAt = 0;
    if (TcpGameClient* client = Client()) client->SendTradeInviteResponse(yes);
}

void TradeUI::OnReadyClick() {
    if (!_state) return;
    // Asks for the opposite of the last state received, not of the last click: two clicks before
    // the next state both send the same value.
    if (TcpGameClient* client = Client()) client->SendTradeReady(!_state->myReady);
}

void TradeUI::OnConfirmClick() {
    if (TcpGameClient* client = Client()) client->SendTradeConfirm();
}

void TradeUI::OnCancelClick() {
    // The window stays open here; Close runs when the server reports the end of the trade.
    if (TcpGameClient* client = Client()) client->SendTradeCancel();
}

// The whole text must be one number that fits an int32_t. "250" gives 250 and "-5" gives 0; "12a",
// "+5", an empty text and "3000000000" fail to parse and give 0 as well.
int32_t TradeUI::ParseGold(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return std::max(0, value);
}

// The offer is sent when the edit ends; during typing, OnGoldValueChanged only refreshes the fee
// hint.
void TradeUI::OnGoldEdited(const std::string& text) {
    if (TcpGameClient* client = Client()) client->SendTradeSetGold(ParseGold(text));
}

void TradeUI::OnGoldValueChanged(const std::string& text) {
    UpdateFeeText(ParseGold(text));
}

void TradeUI::UpdateFeeText(int32_t gold) {
    if (!myFeeText) return;
    // No gold means no fee line. The localized binding of an earlier amount is dropped along with
    // its text.
    if (gold < 1) {
        LocalizedText::Clear(*myFeeText);
        myFeeText->SetText("");
        return;
    }
    LocalizedText::Bind(*myFeeText, "trade.fee_hint").SetArgs(GameEconomyClient::TransferFee(gold));
}

// The messages.

void TradeUI::OnInvite(const TradeInviteNotify& msg) {
    if (!invitePanel) return;
    if (inviteText) LocalizedText::Bind(*inviteText, "trade.invite_text").SetArgs(msg.proposerName);
    invitePanel->SetActive(true);
    invitePanel->SetAsLastSibling();
    // A new invitation restarts the full time: one that arrives at second 100 is hidden at 115,
    // even if an older one was due to go sooner.
    _inviteHideAt = Time::UnscaledNow() + InviteShowSeconds;
}

void TradeUI::CloseOverlappingPanels() {
    if (ShopUI* shop = ShopUI::Instance.Get()) SetShown(shop->panel_shop, false);
    if (CompositionUI::instance) CompositionUI::instance->sclad_ex();
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->CloseUpgradePanel();
    if (StoragePanelUI* storage = StoragePanelUI::Instance.Get()) storage->Close();
    if (RecyclePanelUI* recycler = RecyclePanelUI::Instance.Get()) recycler->Close();
}

void TradeUI::OnState(const TradeStateMsg& msg) {
    // Stored before anything is drawn, so code called from here that asks for State or IsEditing
    // gets the new state.
    _state = msg;
    // Other panels are closed only when the trade panel opens. Later states find it active and
    // leave alone what the player has opened since.
    if (tradePanel && !tradePanel->IsActive()) {
        CloseOverlappingPanels();
        tradePanel->SetActive(true);
    }
    if (inventoryPanelToOpen && !inventoryPanelToOpen->IsActiveSelf()) inventoryPanelToOpen->SetActive(true);
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (myNameText) myNameText->SetText(registry ? registry->NickName() : "");
    if (partnerNameText) partnerNameText->SetText(msg.partnerName);
    RenderSlots(mySlots, msg.myItems);
    RenderSlots(partnerSlots, msg.partnerItems);
    if (partnerGoldText) partnerGoldText->SetText(std::to_string(msg.partnerGold));
    // A text being typed is not overwritten by a state that arrives meanwhile. The silent setter
    // is paired with a direct call for the fee, which otherwise follows from the field's change
    // event.
    if (myGoldInput && !myGoldInput->IsEditing()) {
        myGoldInput->SetTextSilently(std::to_string(msg.myGold));
        UpdateFeeText(msg.myGold);
    }
    const bool editing = msg.phase == TradePhase::Editing;
    if (myGoldInput) myGoldInput->SetInteractable(editing);
    // Ready is offered while editing and Confirm while locked, until this player has confirmed. In
    // the Locking and Confirming phases neither button shows.
    if (btnReady) btnReady->Owner().SetActive(editing);
    if (btnConfirm) {
        btnConfirm->Owner().SetActive(msg.phase == TradePhase::Locked && !msg.myConfirmed);
    }
    if (btnReadyText) LocalizedText::Bind(*btnReadyText, msg.myReady ? "trade.cancel_ready" : "trade.agree");
    if (statusText) {
        // The lambda can outlive this call, and `msg` is only a reference, so it captures a copy
        // of the state.
        const TradeStateMsg copy = msg;
        LocalizedText::Show(*statusText, [copy] { return BuildStatus(copy, copy.phase); });
    }
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->RefreshTradeDimming();
}

void TradeUI::RenderSlots(const std::vector<Ref<SlotCanvas>>& slots, const std::vector<TradeSlotItem>& items) {
    const TcpGameClient* client = Client();
    for (size_t i = 0; i < slots.size(); ++i) {
        SlotCanvas* slot = slots[i].Get();
        if (!slot) continue;
        // Items match slots by position, and an empty name marks a gap. With six slots and two
        // named items, slots 0 and 1 are filled and 2 to 5 are cleared; items beyond the last slot
        // are not drawn.
        if (i < items.size() && !items[i].itemName.empty()) {
            const TradeSlotItem& entry = items[i];
            const ItemAsset item = client ? client->GetItem(entry.itemName) : ItemAsset{};
            slot->SetItem(item);
            // The paint colour travels as metadata in `bagContents`, which is why the other branch
            // clears that text too.
            slot->bagContents = EquipmentPaint::Metadata(entry.paintColor);
            if (item) slot->SetIcon(item->icon.Get());
            slot->isEmpty = false;
            slot->slotAmount = entry.amount;
            // A single item shows no number; 2 shows "x2".
            slot->SetAmountText(entry.amount >= 2 ? fmt::format("x{}", entry.amount) : "");
            slot->SetUpgradeLevel(entry.upgradeLevel);
        } else {
            slot->SetItem({});
            slot->bagContents.clear();
            slot->isEmpty = true;
            slot->slotAmount = 0;
            if (Image* icon = slot->IconImage()) {
                // Slots are reused from state to state, so the paint of the item before is taken
                // off the icon. Alpha 0 then hides the image, which has no sprite.
                EquipmentPaintVisuals::Apply(icon, 0);
                icon->SetSprite({});
                icon->SetColor({1, 1, 1, 0});
            }
            slot->SetAmountText("");
            slot->SetUpgradeLevel(0);
        }
    }
}

std::string TradeUI::BuildStatus(const TradeStateMsg& m, TradePhase phase) {
    switch (phase) {
        case TradePhase::Editing: return L::T("trade.ready_status", Mark(m.myReady), Mark(m.partnerReady));
        case TradePhase::Locking: return L::T("trade.locking_status", SecondsLeft(m.timer));
        case TradePhase::Locked: return L::T("trade.confirm_status", Mark(m.myConfirmed), Mark(m.partnerConfirmed));
        case TradePhase::Confirming: return L::T("trade.confirming_status", SecondsLeft(m.timer));
    }
    // Reached only by a phase value outside the four cases, which gives an empty status line.
    return {};
}

void TradeUI::OnEnded(const TradeEndedMsg& msg) {
    Close(NoticeText::FromServer(msg.reason));
}

// With neither a trade nor a visible invitation it returns early, so an ordinary disconnect brings
// up no trade notice.
void TradeUI::OnConnectionLost() {
    // The server that held the trade has let it go with the connection, and the next one knows nothing of it.
    if (!_state && !(invitePanel && invitePanel->IsActiveSelf())) return;
    Close(NoticeText::Of("trade.connection_lost"));
}

void TradeUI::Close(NoticeText notice) {
    // The state goes first, so that closing the inventory below sends no cancel.
    _state.reset();
    _inviteHideAt = 0;
    SetShown(tradePanel, false);
    SetShown(invitePanel, false);
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) {
        inventory->CloseInventoryAfterTrade();
        // Repeated here because the dimming was last refreshed by OnState, when the trade still
        // existed.
        inventory->RefreshTradeDimming();
    } else {
        // Without an InventoryUI to do the closing, the panel that OnState opened is hidden
        // directly.
        SetShown(inventoryPanelToOpen, false);
    }
    Service<NotificationOutlet>().ShowNotification(std::move(notice));
}

}  // namespace cinder
