#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "engine/scene/component.h"
#include "engine/ui/core/padding.h"

namespace cinder {

class Button;
class Image;
class InputField;
class Label;
class ScrollView;
class UiRect;
struct ItemDef;

/// The grid of cards of a journal catalogue, with its search, categories, count and empty state. The owner hands it one
/// row per entry; it keeps the rows that match and draws only the cards in view, from a small pool of reused cards.
class SummaryCatalogFilter final : public Component {
public:
    using Bind = std::function<void(Object& card)>;
    using Pick = std::function<void(Object* card)>;

    struct Row {
        int32_t key = 0;
        int32_t category = 0;
        std::string name;  ///< What a search looks in: both names, normalized.
        Bind bind;
        Pick pick;
    };

    static void Describe(TypeBuilder<SummaryCatalogFilter>& type);

    /// Starts a fill; the category and the search stay as they are.
    void BeginVirtual(Object& cardPrefab, UiRect& container, std::function<void()> empty);
    void AddVirtual(int32_t key, std::string_view displayName, std::string_view originalName, int32_t category,
                    Bind bind, Pick pick);
    void Apply();
    void SetCategory(int32_t category);
    void ResetFilters();
    void ClearSearch();
    void MarkSelectedKey(int32_t key);
    /// The pooled card that shows this row, or null.
    Object* FindCard(const Row& row) const;

    /// Trimmed and lower-cased, with ё read as е.
    static std::string Normalize(std::string_view value);

    int32_t VisibleCount() const { return _visibleCount; }
    int32_t TotalCount() const { return static_cast<int32_t>(_rows.size()); }
    int32_t Category() const { return _category; }
    int32_t SelectedKey() const { return _selectedKey; }
    bool IsVirtualized() const { return static_cast<bool>(_prefab); }
    int32_t PooledCardCount() const { return static_cast<int32_t>(_cells.size()); }

private:
    struct Cell {
        Ref<Object> go;
        Ref<UiRect> rect;
        const Row* row = nullptr;
        Ref<Object> outline;
    };

    void OnEnable() override;
    void OnLateFrame() override { RenderVisible(); }

    void BindSearch();
    void OnSearch() { Apply(); }
    void RenderVisible();
    void GrowPool(size_t count);
    void ReadGeometry(UiRect& container);

    Ref<InputField> search;
    Ref<Label> countText;
    Ref<Object> emptyState;
    Ref<ScrollView> scroll;
    std::vector<Ref<Button>> categoryButtons;
    std::vector<int32_t> categoryIds;

    Color _selectedColor;
    Color _normalColor;
    int32_t _visibleCount = 0;
    int32_t _category = 0;
    int32_t _selectedKey = -1;
    std::vector<Row> _rows;
    std::vector<const Row*> filtered;
    std::vector<Cell> _cells;
    Ref<Object> _prefab;
    Ref<UiRect> _content;
    std::function<void()> onEmpty;
    Vec2 _cellSize{132, 140};
    Vec2 _spacing{8, 10};
    Padding _padding{2, 2, 2, 2};
    int32_t _columns = 4;
    int32_t lastFirst = -1;
    float lastHeight = -1;
    bool _dirty = false;
};

/// An item card's accent in the colour of the item's rarity.
class SummaryCatalogCard final : public Component {
public:
    static void Describe(TypeBuilder<SummaryCatalogCard>& type);
    void SetRarity(int32_t rarity);

private:
    Ref<Image> rarityAccent;
};

/// Which of the item catalogue's categories an item falls in: 1 weapons, 2 gear, 3 ammunition and explosives,
/// 4 consumables, 5 resources, 6 tools, 7 placeables, 8 companions, 9 transport, 10 other.
namespace SummaryItemCategory {
int32_t Of(const ItemDef& item);
}

}  // namespace cinder
