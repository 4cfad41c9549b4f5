#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/outlets/notice_text.h"
#include "engine/scene/component.h"
#include "engine/ui/core/canvas_group.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class AudioClip;
class AudioSource;
class Button;
class Image;
class Label;
class ShopTradeView;
class Slider;
class SlotCanvas;
class UiRect;
struct BuyItemResponse;
struct SellItemResponse;

/// The trader's shop: a buy cart from the trader's assortment and a sell cart from the player's inventory,
/// warehouse or equipment, at the prices after the camp's reputation discount, committed in one go. The commit asks
/// for one cart line at a time, sales first, and waits for each reply before the next; the server decides.
///
/// While the trader's catalogue panel is open the shop runs in the trade layout: the inventory window and the
/// catalogue stay open but unseen and inert, and the trade view shows sources, carts, details and totals over them.
class ShopUI final : public Component {
public:
    static inline Ref<ShopUI> Instance;

    /// One line of a cart.
    struct CartEntry {
        std::string key;
        std::string itemName;  ///< The item's key when it was added.
        Ref<SlotCanvas> source;
        ItemAsset item;
        int32_t amount = 1;
        int32_t slotId = 0;
        int32_t upgradeLevel = 0;
        int32_t bagPrice = 0;
        SlotType slotType = SlotType::Inventory;
        bool buying = false;

        int64_t UnitPrice() const;
        /// Through the reputation discount for a purchase.
        int64_t Total() const;
    };
    using Cart = OrderedMap<std::string, CartEntry>;

    static void Describe(TypeBuilder<ShopUI>& type);

    /// Opens the shop from the trader's dialogue; nothing while the trade layout is on.
    void activ_shop();
    void CloseShop();
    /// Offers the slot when it was dropped on the matching cart's drop area.
    bool TryDropToShopCart(SlotCanvas* slot, const Object* dropTarget);
    /// How many of the item fit into the inventory, at least 1.
    static int32_t PurchaseMaximum(const ItemAsset& item);
    /// The legacy amount panel's texts.
    void UpdateValueText();
    /// The next control to point at while guiding the sale of that slot.
    bool TryGetSaleGuide(SlotCanvas* slot, UiRect*& target, std::string& textKey);
    UiRect* TradeWindow() const;
    bool IsTrading() const { return tradeLayoutActive; }
    bool IsTradeBusy() const { return tradeInProgress; }
    SlotType SourcePage() const { return _sourcePage; }
    bool IsCatalogOpen() const;

    // What the trade view calls.
    void SelectTradeSlot(SlotCanvas* slot, const std::optional<std::string>& cartKey);
    void ChangeTradeAmount(int32_t delta, bool maximum);
    void SetTradeAmount(std::string_view text);
    void OfferSelected();
    bool TryQuickOffer(SlotCanvas* slot);
    void RemoveTradeEntry(bool buying, const std::string& key);
    void ClearCarts();
    void CommitTrade();
    void SetSourcePage(SlotType type);
    void TransferSelected(bool equip);
    bool TryReturnFromCart(bool buying, const std::string& key, const Object* target);
    int32_t UnreservedAmount(const SlotCanvas* slot) const;
    bool IsReserved(const SlotCanvas* slot) const;
    static int64_t TradeUnitPrice(const SlotCanvas* slot);

    static int64_t BuyUnitPrice(const ItemDef& def);
    static int64_t SellUnitPrice(const SlotCanvas* slot);
    static int32_t MaximumAmount(const SlotCanvas* slot);
    static std::string CartKey(const SlotCanvas& slot, bool buying);
    static bool CanOffer(const SlotCanvas* slot, bool buying);
    bool EntryMatches(const CartEntry& entry) const;
    bool PruneCarts();
    void AddSlotToCart(SlotCanvas* slot, bool buying, int32_t amount, bool replace);

    void OnBuyItemResponse(const BuyItemResponse& response);
    void OnSellItemResponse(const SellItemResponse& response);

    // The legacy amount panel's controls.
    void ShopCollKupit();
    void ShopCollProdat();
    void ShopCollExPanel();
    void AmountMax();
    void DecreaseValue();
    void IncreaseValue();
    void OnSliderValueChanged(float value);
    void buy_item_button();
    void sell_item_button();

    const Cart& BuyCart() const { return buyCart; }
    const Cart& SellCart() const { return sellCart; }
    /// The status line, in the player's language now; empty while it shows the preview note.
    std::string TradeStatus() const { return tradeStatus.Make(); }

    Ref<Object> cartRoot;
    Ref<ShopTradeView> tradeView;
    Ref<Object> panel_shop;
    Ref<Object> panelKypColl;
    Ref<Label> nameItemShop;
    Ref<Image> iconItem;
    Ref<Slider> slider;
    Ref<Button> maxAmountButton;
    Ref<Label> valueText;
    Ref<Label> totalPriceText;
    Ref<Object> kupit;
    Ref<Object> prodat;
    Asset<AudioClip> buySuccessClip;
    Asset<AudioClip> sellSuccessClip;
    float shopAudioVolume = 0.8f;

private:
    static bool HasItem(const SlotCanvas* slot);
    static int32_t Clamp32(int64_t value, int64_t low, int64_t high);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

    void TickTrading();
    void TryRegisterClientHandlers();
    void UnregisterClientHandlers();
    void ApplyTradeLayout();
    void RestoreTradeLayout();
    void RefreshCartUi();
    int32_t SelectionMaximum() const;
    std::vector<SlotCanvas*> Sources() const;
    void CompleteTradeReply(bool buying, bool ok, const NoticeText& error);
    void EnsureEquipmentPaintShopSlots();
    void HideNonPurchasableShopSlots();
    void AddSelectedToCart(bool buying);
    void ShopCollToggle(bool buying);
    void PlayShopClip(const Asset<AudioClip>& clip);
    void ResetQuickClick();
    ShopTradeView* View();
    int32_t SliderAmount() const;

    Cart buyCart;
    Cart sellCart;
    bool tradeLayoutActive = false;
    bool tradeInProgress = false;
    bool stopTrade = false;
    Ref<CanvasGroup> inventoryVisibility;
    float inventoryAlpha = 1;
    bool inventoryInteractable = true;
    bool inventoryBlocks = true;
    Ref<CanvasGroup> catalogVisibility;
    float catalogAlpha = 1;
    bool catalogInteractable = true;
    bool catalogBlocks = true;
    std::vector<Ref<SlotCanvas>> shopSlots;
    Ref<SlotCanvas> selectedTradeSlot;
    std::optional<std::string> selectedCartKey;
    int32_t selectedAmount = 1;
    double nextTradeRefresh = 0;
    bool awaitingReply = false;             ///< A reply is awaited by the running commit.
    std::optional<bool> pendingTradeReply;  ///< That reply once it came.
    bool pendingBuying = false;
    NoticeText tradeStatus;
    std::string lastTradeLanguage;
    SlotType _sourcePage = SlotType::Inventory;
    bool handlersRegistered = false;
    Ref<AudioSource> shopAudioSource;
};

}  // namespace cinder
