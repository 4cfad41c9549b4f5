#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/outlets/notice_text.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/economy/trade.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class Button;
class InputField;
class Label;
class SlotCanvas;

/// A trade between two players: the invitation, then six offer slots and a gold field on each side. The server runs
/// the trade and its phases; every change comes back as a whole state, which the window draws as it stands.
class TradeUI final : public Component {
public:
    static inline Ref<TradeUI> Instance;
    static constexpr float InviteShowSeconds = 15;

    static void Describe(TypeBuilder<TradeUI>& type);

    /// A trade state exists, the panel is open, and offers may change.
    bool IsEditing() const;
    bool IsTrading() const { return _state.has_value(); }
    const std::optional<TradeStateMsg>& State() const { return _state; }

    void OnInventorySlotClicked(const SlotCanvas* slot);
    void OnDropToTrade(const SlotCanvas* inventorySlot, const SlotCanvas* targetTradeSlot);
    /// An offered stack goes back onto that slot of the bag or the warehouse, or wherever the server puts it.
    void OnDropFromTrade(int32_t tradeSlotIndex, std::optional<SlotType> targetType, int32_t targetSlotId);
    void RemoveAmountFromTrade(int32_t tradeSlotIndex, int32_t amount);
    void SplitInTrade(int32_t tradeSlotIndex, int32_t amount);
    void OnReorderTrade(int32_t fromIndex, int32_t toIndex);
    void OnInventoryClosed();

    void Respond(bool yes);
    void OnReadyClick();
    void OnConfirmClick();
    void OnCancelClick();
    void OnGoldEdited(const std::string& text);
    void OnGoldValueChanged(const std::string& text);

    void OnInvite(const TradeInviteNotify& msg);
    void OnState(const TradeStateMsg& msg);
    void OnEnded(const TradeEndedMsg& msg);
    /// A trade or an invitation on screen when the connection is lost ends as the server's end would, with a notice.
    void OnConnectionLost();

    /// The gold that a typed text offers: 0 for one that is no whole number, and never below 0.
    static int32_t ParseGold(std::string_view text);
    /// The status line of a phase.
    static std::string BuildStatus(const TradeStateMsg& m, TradePhase phase);

    Ref<Object> invitePanel;
    Ref<Label> inviteText;
    Ref<Button> btnInviteYes;
    Ref<Button> btnInviteNo;
    Ref<Object> tradePanel;
    Ref<Object> inventoryPanelToOpen;
    Ref<Label> myNameText;
    Ref<Label> partnerNameText;
    Ref<Label> statusText;
    std::vector<Ref<SlotCanvas>> mySlots;
    std::vector<Ref<SlotCanvas>> partnerSlots;
    Ref<InputField> myGoldInput;
    Ref<Label> partnerGoldText;
    Ref<Label> myFeeText;
    Ref<Button> btnReady;
    Ref<Label> btnReadyText;
    Ref<Button> btnConfirm;
    Ref<Button> btnCancel;
    Ref<Object> mySlotsRoot;       ///< Where `mySlots` are found, in order, unless they are listed.
    Ref<Object> partnerSlotsRoot;  ///< The same for `partnerSlots`.

private:
    /// Hides the trade and the invitation, closes the inventory that the trade opened and shows `notice`.
    void Close(NoticeText notice);
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

    bool TrySubscribe();
    void Unsubscribe();
    void MarkSlots();
    void WireControls();
    void CloseOverlappingPanels();
    void RenderSlots(const std::vector<Ref<SlotCanvas>>& slots, const std::vector<TradeSlotItem>& items);
    void UpdateFeeText(int32_t gold);
    bool InEditing() const;

    std::optional<TradeStateMsg> _state;
    bool _subscribed = false;
    bool _wired = false;
    double _inviteHideAt = 0;
};

}  // namespace cinder
