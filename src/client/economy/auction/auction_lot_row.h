#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "shared/protocol/messages/economy/auction.h"

namespace cinder {

class Button;
class Image;
class Label;

/// One lot of the auction's list: the item with its amount, price and time left or state, and the one action that the
/// lot allows the player: buy another's, cancel his own, or collect the gold of his own sold lot.
class AuctionLotRow final : public Component {
public:
    static void Describe(TypeBuilder<AuctionLotRow>& type);

    void Setup(const AuctionLot& lot, std::function<void(int32_t)> onBuy, std::function<void(int32_t)> onCancel,
               std::function<void(int32_t)> onCollect);
    /// Replaces an active lot's state with the average price, coloured by how the lot's unit price compares.
    void ApplyPriceStat(const AuctionPriceStat& stat);
    static std::string FormatTimeLeft(int64_t seconds);

    const std::string& ItemName() const { return _lot.itemName; }
    const AuctionLot& Lot() const { return _lot; }

    Ref<Label> itemText;
    Ref<Label> amountText;
    Ref<Label> priceText;
    Ref<Label> expiresText;
    Ref<Label> statusText;
    Ref<Button> buyButton;
    Ref<Button> cancelButton;
    Ref<Button> collectButton;
    Ref<Image> rowBackground;
    Ref<Image> itemIcon;

private:
    int32_t _lotId = 0;
    AuctionLot _lot;
    std::function<void(int32_t)> _onBuy;
    std::function<void(int32_t)> _onCancel;
    std::function<void(int32_t)> _onCollect;
};

/// One buy order of the auction's list, the sibling of `AuctionLotRow`: another's order can be fulfilled, an own active
/// one cancelled, and an own fulfilled one collected.
class BuyOrderRow final : public Component {
public:
    static void Describe(TypeBuilder<BuyOrderRow>& type);

    void Setup(const AuctionBuyOrder& order, std::function<void(int32_t)> onFulfill,
               std::function<void(int32_t)> onCancel, std::function<void(int32_t)> onCollect);
    /// "2д 5ч" and the like, or "2 d 5 h" in English.
    static std::string FormatTimeLeft(int64_t seconds);

    Ref<Label> itemText;
    Ref<Label> amountText;
    Ref<Label> priceText;
    Ref<Label> expiresText;
    Ref<Label> statusText;
    Ref<Button> fulfillButton;
    Ref<Button> cancelButton;
    Ref<Button> collectButton;
    Ref<Image> rowBackground;
    Ref<Image> itemIcon;

private:
    int32_t _orderId = 0;
    std::function<void(int32_t)> _onFulfill;
    std::function<void(int32_t)> _onCancel;
    std::function<void(int32_t)> _onCollect;
};

}  // namespace cinder
