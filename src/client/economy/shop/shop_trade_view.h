#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "client/economy/shop/shop_ui.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/shell/kit/fitting/window_fit_cache.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class Button;
class Image;
class InputField;
class Label;
class ScrollView;
class ShopTradeTile;
class SlotCanvas;
class UiRect;

/// The window of the trader shop's trade layout: the player's slots by page, the trader's catalogue, the two carts,
/// the selected item with its amount, and the totals with the commit button. It keeps no trade state: it draws what
/// the shop hands it and forwards every click, double click, drag and drop to the shop, which decides.
class ShopTradeView final : public Component, public ClickHandler {
public:
    static constexpr float DoubleClickSeconds = 0.3f;
    static constexpr Vec2 AuthoredSize{1760, 990};

    static void Describe(TypeBuilder<ShopTradeView>& type);

    void Open(ShopUI& owner);
    void Close();
    void Localize();
    void ResetQuickClick();
    void ResetSourceScroll();
    void RenderPage(SlotType page, int count);
    void RenderSources(const std::vector<SlotCanvas*>& inventory, const std::vector<SlotCanvas*>& shop,
                       const SlotCanvas* selected, bool busy);
    void RenderCarts(const std::vector<const ShopUI::CartEntry*>& buys,
                     const std::vector<const ShopUI::CartEntry*>& sells, bool busy);
    void RenderDetails(SlotCanvas* slot, int32_t quantity, int32_t maximum, bool canOffer, bool editing);
    void RenderTotals(int64_t buy, int64_t sell, int64_t wallet, const NoticeText& status, bool busy, bool hasItems);
    UiRect* FindInventoryTile(const SlotCanvas* slot) const;

    /// Thousands grouped by spaces: 1234567 reads "1 234 567".
    static std::string Money(int64_t value);
    /// The unit price as the player pays or gets it.
    static int64_t TradeUnit(const SlotCanvas* slot);

    /// A click on a tile; the second on the same one within the double-click time offers or takes back at once.
    void ClickTradeSlot(SlotCanvas* source, const std::optional<std::string>& cartKey);
    void BeginItemDrag(const ItemAsset& item, Vec2 pointer);
    void MoveDragIcon(Vec2 pointer);
    void DestroyDragIcon();
    ShopUI* Owner() const { return _owner.Get(); }

    void OnPointerClick(const PointerEvent& event) override;

    Color selectedTabColor;
    Color normalTabColor;
    Ref<UiRect> window;
    Ref<UiRect> inventoryContent;
    Ref<UiRect> shopContent;
    Ref<UiRect> buyContent;
    Ref<UiRect> sellContent;
    Ref<UiRect> buyDropArea;
    Ref<UiRect> sellDropArea;
    Ref<UiRect> sourceArea;
    Ref<Button> inventoryTab;
    Ref<Button> storageTab;
    Ref<Button> equipmentTab;
    Ref<Button> transferButton;
    Ref<Button> equipButton;
    Ref<Label> transferLabel;
    Ref<Label> equipLabel;
    Ref<Label> sourceNotice;
    Ref<ShopTradeTile> sourceTemplate;
    Ref<ShopTradeTile> cartTemplate;
    Ref<Label> walletText;
    Ref<Label> buyTotalText;
    Ref<Label> sellTotalText;
    Ref<Label> resultText;
    Ref<Label> statusText;
    Ref<Label> buyHeader;
    Ref<Label> sellHeader;
    Ref<Label> selectionHint;
    Ref<Label> selectedName;
    Ref<Label> selectedDescription;
    Ref<ScrollView> descriptionScroll;
    Ref<Label> selectedPrice;
    Ref<Label> selectedAvailable;
    Ref<Label> amountTotal;
    Ref<Image> selectedIcon;
    Ref<Object> details;
    Ref<InputField> amountInput;
    Ref<Button> lessButton;
    Ref<Button> moreButton;
    Ref<Button> maximumButton;
    Ref<Button> offerButton;
    Ref<Button> clearButton;
    Ref<Button> commitButton;
    Ref<Button> closeButton;
    Ref<Label> offerLabel;
    Ref<Label> commitLabel;
    std::vector<Ref<Label>> labels;
    std::vector<std::string> labelKeys;

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void Wire();
    void Fit();
    ShopTradeTile& GetTile(std::vector<Ref<ShopTradeTile>>& pool, size_t index, UiRect& parent, bool cart);
    void Hide(std::vector<Ref<ShopTradeTile>>& pool, size_t from);

    Ref<ShopUI> _owner;
    std::vector<Ref<ShopTradeTile>> inventoryTiles;
    std::vector<Ref<ShopTradeTile>> shopTiles;
    std::vector<Ref<ShopTradeTile>> buyTiles;
    std::vector<Ref<ShopTradeTile>> sellTiles;
    Ref<Object> dragIcon;
    bool _wired = false;
    Ref<SlotCanvas> describedSlot;
    ItemAsset describedItem;
    Ref<SlotCanvas> lastClickSource;
    ItemAsset lastClickItem;
    std::optional<std::string> lastClickCartKey;
    int32_t lastClickUpgrade = 0;
    int32_t lastClickAmount = 0;
    double lastClickTime = 0;
    WindowFitCache _fitCache;
};

/// One tile of the trade view's lists: a slot of the player's, an item of the catalogue, or a cart line.
class ShopTradeTile final : public Component, public PressHandler, public ClickHandler, public DragHandler {
public:
    static void Describe(TypeBuilder<ShopTradeTile>& type);

    void Bind(ShopTradeView& owner, SlotCanvas* source, const ShopUI::CartEntry* entry, bool selected, bool disabled);
    SlotCanvas* Source() const { return _source.Get(); }
    const std::optional<std::string>& CartKey() const { return _cartKey; }
    bool IsFilled() const { return _filled; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }

    Ref<Image> background;
    Ref<Image> icon;
    Color normalColor;
    Color selectedColor;
    Ref<Label> amount;
    Ref<Label> caption;
    Ref<Label> price;
    Ref<Button> remove;

private:
    void OnCreate() override;

    Ref<ShopTradeView> _view;
    Ref<SlotCanvas> _source;
    std::optional<std::string> _cartKey;
    bool _buying = false;
    bool inCart = false;
    bool _busy = false;
    bool scrolling = false;
    bool _dragging = false;
    bool _wired = false;
    bool _filled = false;
    double pressedAt = 0;
    ScrollView* _scroll = nullptr;
    Ref<SlotCanvas> dragSource;
    std::optional<std::string> dragCartKey;
    bool dragBuying = false;
    ItemAsset dragItem;
    int32_t dragUpgrade = 0;
};

}  // namespace cinder
