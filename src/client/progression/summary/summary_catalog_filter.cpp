/*
 * Shows a long catalogue through a small pool of reused cards, narrowed by category and search
 * words. A caller starts with BeginVirtual, adds rows with AddVirtual and finishes with Apply,
 * which filters the rows, sizes the content and settles the selection. RenderVisible then lays
 * cards over the rows near the viewport, and runs again on scrolling. Cells and the filtered list
 * point into `_rows`, so those pointers must be dropped whenever the rows change.
 */
#include "client/progression/summary/summary_catalog_filter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/text.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/content_fitter.h"
#include "engine/ui/layout/grid_layout.h"
#include "shared/catalogs/items/item_def.h"

namespace cinder {
namespace {

// The tolerance is relative with a floor of one millionth: at 1000 it is 0.001, and near zero it
// stays 0.000001.
bool NearlyEqual(float a, float b) {
    return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

/// Where a card marks itself selected: the child of that name, at any depth.
constexpr std::string_view kOutline = "SelectedOutline";

}  // namespace

void SummaryCatalogFilter::Describe(TypeBuilder<SummaryCatalogFilter>& type) {
    type.Field("search", &SummaryCatalogFilter::search);
    type.Field("countText", &SummaryCatalogFilter::countText);
    type.Field("emptyState", &SummaryCatalogFilter::emptyState);
    type.Field("scroll", &SummaryCatalogFilter::scroll);
    type.Field("categoryButtons", &SummaryCatalogFilter::categoryButtons);
    type.Field("categoryIds", &SummaryCatalogFilter::categoryIds);
    type.Method("SetCategory", &SummaryCatalogFilter::SetCategory);
    type.Method("ResetFilters", &SummaryCatalogFilter::ResetFilters);
    type.Method("ClearSearch", &SummaryCatalogFilter::ClearSearch);
}

void SummaryCatalogFilter::OnEnable() {
    _selectedColor = JournalPalette::Selected();
    _normalColor = JournalPalette::Button();
    BindSearch();
    if (scroll) Listen(scroll->OnValueChanged, [this](Vec2) { RenderVisible(); });
    // Makes the next RenderVisible do its full work even if neither the first row nor the height
    // has changed.
    _dirty = true;
}

void SummaryCatalogFilter::BindSearch() {
    // Listening ends when the grid is switched off, so a second enabling subscribes once.
    if (search && IsActiveAndEnabled()) Listen(search->OnValueChanged, [this](const std::string&) { OnSearch(); });
}

// Row names and search text both pass through here, so they compare alike: " ёлка " becomes
// "елка".
std::string SummaryCatalogFilter::Normalize(std::string_view value) {
    std::string text = ToLower(Trim(value));
    // Both letters take two bytes in UTF-8, so the replacement keeps the text's length and the
    // search can go on from the same place.
    for (size_t at = text.find("ё"); at != std::string::npos; at = text.find("ё", at)) text.replace(at, 2, "е");
    return text;
}

// Takes the layout's measures and then switches the layout off, because RenderVisible places the
// cards itself and Apply sets the height. An active grid or fitter would overwrite both.
void SummaryCatalogFilter::ReadGeometry(UiRect& container) {
    if (GridLayout* grid = container.Owner().Get<GridLayout>()) {
        _cellSize = grid->CellSize();
        _spacing = grid->Gap();
        _padding = grid->GetPadding();
        // At least 1, since the column count is used as a divisor.
        _columns = grid->Columns() < 2 ? 1 : grid->Columns();
        grid->SetEnabled(false);
    } else {
        _cellSize = {132, 140};
        _spacing = {8, 10};
        _padding = Padding::All(2);
        _columns = 4;
    }
    if (ContentFitter* fitter = container.Owner().Get<ContentFitter>()) fitter->SetEnabled(false);
}

void SummaryCatalogFilter::BeginVirtual(Object& cardPrefab, UiRect& container, std::function<void()> empty) {
    _rows.clear();
    filtered.clear();
    _selectedKey = -1;
    onEmpty = std::move(empty);
    // The pool outlives a refill with the same card and container; another card or container makes
    // the old clones useless.
    if (&cardPrefab != _prefab.Get() || &container != _content.Get()) {
        for (Cell& cell : _cells) {
            if (cell.go) {
                cell.go->SetActive(false);
                cell.go->Destroy();
            }
        }
        _cells.clear();
        _prefab = cardPrefab;
        _content = container;
        ReadGeometry(container);
    }
    // The old rows are gone, and a new row may land at an old address. RenderVisible would then
    // take it for the same row and skip the binding.
    for (Cell& cell : _cells) cell.row = nullptr;
    _dirty = true;
}

void SummaryCatalogFilter::AddVirtual(int32_t key, std::string_view displayName, std::string_view originalName,
                                      int32_t category, Bind bind, Pick pick) {
    // Rows are kept by address in the filtered list, which is rebuilt after every fill.
    filtered.clear();
    // The line break between the two names keeps a search word from matching across the join.
    _rows.push_back(
        {key, category, Normalize(displayName) + "\n" + Normalize(originalName), std::move(bind), std::move(pick)});
}

// Keeps the selected row if it passes the filter, without calling its pick again. Otherwise the
// first row is selected and picked, or `onEmpty` runs when nothing is left.
void SummaryCatalogFilter::Apply() {
    std::vector<std::string> tokens;
    for (const std::string& part : Split(Normalize(TextOf(search)), ' ', {.dropEmpty = true})) {
        if (!part.empty()) tokens.push_back(part);
    }
    filtered.clear();
    const Row* kept = nullptr;
    for (const Row& row : _rows) {
        // Category 0 lets every row through.
        if (_category != 0 && row.category != _category) continue;
        // Each word must occur somewhere in either name, in any order, so "меч жел" finds
        // "железный меч". With no words every row passes.
        if (!std::ranges::all_of(tokens,
                                 [&](const std::string& token) { return row.name.find(token) != std::string::npos; }))
            continue;
        filtered.push_back(&row);
        if (row.key == _selectedKey) kept = &row;
    }
    _visibleCount = static_cast<int32_t>(filtered.size());
    if (countText) LocalizedText::Bind(*countText, "summary.catalogCount").SetArgs(_visibleCount, TotalCount());
    SetShown(emptyState, _visibleCount == 0);
    // Buttons and ids are paired by position; a surplus in either list is ignored.
    const size_t buttons = std::min(categoryButtons.size(), categoryIds.size());
    for (size_t index = 0; index < buttons; ++index) {
        Image* face = categoryButtons[index] ? categoryButtons[index]->Owner().Get<Image>() : nullptr;
        if (face) UiTheme::SetSelected(*face, _category == categoryIds[index], _selectedColor, _normalColor);
    }
    _selectedKey = kept ? kept->key : filtered.empty() ? -1 : filtered.front()->key;

    if (_content) {
        // Rounds up to whole lines: 9 rows in 4 columns make (9 + 3) / 4 = 3. With cards 140 high
        // and gaps of 10 that is 150 * 3 - 10 = 440, plus padding. With no rows the gap alone
        // would give -10, hence the floor of 0.
        const int32_t rows = (_visibleCount + _columns - 1) / _columns;
        const float height = std::max((_cellSize.y + _spacing.y) * static_cast<float>(rows) - _spacing.y, 0.0f);
        _content->SetHeight(height + _padding.top + _padding.bottom);
        if (scroll) {
            scroll->StopMovement();
            const Vec2 at = _content->AnchoredPosition();
            _content->SetAnchoredPosition({at.x, 0});
        }
    }
    _dirty = true;
    // Must come before FindCard below, because a row has a card only once it has been rendered. If
    // rendering was skipped, the pick receives null.
    RenderVisible();

    if (kept) return;
    if (filtered.empty()) {
        if (onEmpty) onEmpty();
        return;
    }
    const Row& first = *filtered.front();
    if (first.pick) first.pick(FindCard(first));
}

void SummaryCatalogFilter::SetCategory(int32_t category) {
    _category = category;
    Apply();
}

void SummaryCatalogFilter::ResetFilters() {
    _category = 0;
    // Silent, so the search listener does not filter once more before the Apply below.
    if (search) search->SetTextSilently("");
    Apply();
}

// Leaves the category as it is. The change of text refreshes the list through the listener, so
// Apply is called directly only where there is no search field.
void SummaryCatalogFilter::ClearSearch() {
    if (!search) return Apply();
    search->SetText("");
}

// Moves the outline without calling the row's pick. Rows outside the pool get theirs from
// `_selectedKey` when RenderVisible reaches them.
void SummaryCatalogFilter::MarkSelectedKey(int32_t key) {
    _selectedKey = key;
    for (const Cell& cell : _cells) SetShown(cell.outline, cell.row && cell.row->key == key);
}

// Compares addresses, not keys, and gives null for a row that is scrolled out of reach.
Object* SummaryCatalogFilter::FindCard(const Row& row) const {
    for (const Cell& cell : _cells) {
        if (cell.row == &row) return cell.go.Get();
    }
    return nullptr;
}

// The pool grows and never shrinks here; RenderVisible hides the cells it does not need.
void SummaryCatalogFilter::GrowPool(size_t count) {
    while (_cells.size() < count) {
        Object& card = _prefab->Clone(&_content->Owner());
        card.SetActive(false);
        Cell cell{.go = card, .rect = card.Get<UiRect>()};
        if (Object* outline = card.FindDeep(kOutline)) cell.outline = outline;
        const size_t index = _cells.size();
        if (Button* button = card.FindInChildren<Button>(Include::Inactive)) {
            // Drops whatever listeners the clone brought along, so a click runs the handler below
            // alone.
            button->OnClick.Reset();
            // Captures the index, since a reference to the cell would break when the vector grows.
            // The row is looked up at the click because the cell shows different rows over time.
            button->OnClick.Subscribe(*this, [this, index] {
                const Row* row = _cells[index].row;
                if (!row) return;
                MarkSelectedKey(row->key);
                if (row->pick) row->pick(_cells[index].go.Get());
            });
        }
        _cells.push_back(std::move(cell));
    }
}

void SummaryCatalogFilter::RenderVisible() {
    if (!_prefab || !_content || !scroll || !IsActiveAndEnabled()) return;
    const float viewport = scroll->Viewport().Height();
    const float stride = _cellSize.y + _spacing.y;
    const int32_t count = static_cast<int32_t>(filtered.size());
    const auto firstRow = static_cast<int32_t>(std::floor((_content->AnchoredPosition().y - _padding.top) / stride));
    int32_t first = _columns * std::max(firstRow - 1, 0);
    // Held to the start of the last line: 9 rows in 4 columns give at most 8.
    first = std::min(first, _columns * (std::max(count - 1, 0) / _columns));
    // Scrolling within one line needs no work, as the cards move with the content.
    if (!_dirty && first == lastFirst && NearlyEqual(viewport, lastHeight)) return;
    _dirty = false;
    lastFirst = first;
    lastHeight = viewport;

    const auto visibleRows = static_cast<int32_t>(std::ceil(std::max(viewport, 1.0f) / stride));
    // The three extra lines cover the one above and those partly in view. A viewport of 400 with a
    // stride of 150 takes 3 + 3 lines, or 24 cards in 4 columns, fewer near the end of the list.
    const int32_t needed = std::min(_columns * (visibleRows + 3), std::max(count - first, 0));
    GrowPool(static_cast<size_t>(needed));
    for (int32_t i = 0; i < static_cast<int32_t>(_cells.size()); ++i) {
        Cell& cell = _cells[static_cast<size_t>(i)];
        if (i >= needed) {
            // Without its row, a hidden cell is passed over by FindCard, clicks and the outline.
            cell.row = nullptr;
            if (cell.go->IsActiveSelf()) cell.go->SetActive(false);
            continue;
        }
        const int32_t index = first + i;
        const Row* row = filtered[static_cast<size_t>(index)];
        // Binding is repeated only when the cell gets another row; a mere change of position or
        // outline does not need it.
        if (row != cell.row) {
            cell.row = row;
            if (row->bind) row->bind(*cell.go);
        }
        if (UiRect* rect = cell.rect.Get()) {
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetPivot({0, 1});
            rect->SetSize(_cellSize);
            rect->SetAnchoredPosition(
                {_padding.left + (_cellSize.x + _spacing.x) * static_cast<float>(index % _columns),
                 -_padding.top - stride * static_cast<float>(index / _columns)});
        }
        SetShown(cell.outline, _selectedKey == row->key);
        if (!cell.go->IsActiveSelf()) cell.go->SetActive(true);
    }
}

// Cards

void SummaryCatalogCard::Describe(TypeBuilder<SummaryCatalogCard>& type) {
    type.Field("rarityAccent", &SummaryCatalogCard::rarityAccent);
}

void SummaryCatalogCard::SetRarity(int32_t rarity) {
    if (!rarityAccent) return;
    static constexpr std::array<Color, 5> kColors{Color::FromRgb(0x939797), Color::FromRgb(0x51B95F),
                                                  Color::FromRgb(0x4A9CE7), Color::FromRgb(0xE55C6D),
                                                  Color::FromRgb(0xC770F2)};
    // A rarity outside 0 to 4 takes the first colour.
    rarityAccent->SetColor(rarity >= 0 && rarity < 5 ? kColors[static_cast<size_t>(rarity)] : kColors[0]);
}

namespace SummaryItemCategory {

// The clothing type decides before the item type, so a Transport item of type 6 is in 9, not 2.
// The result is never 0, which Apply reads as no category filter.
int32_t Of(const ItemDef& item) {
    if (item.clothType == ClothTypeOnline::Transport) return 9;
    if (static_cast<int32_t>(item.clothType) == 8) return 8;
    if (item.clothType == ClothTypeOnline::Weapon) return 1;
    const auto type = static_cast<int32_t>(item.itemType);
    if (type == 2) return 1;
    struct Group {
        int32_t category;
        std::initializer_list<int32_t> types;
    };
    static const std::array<Group, 6> kGroups{{
        {2, {6}},
        {3, {9, 31, 32, 33, 34, 35}},
        {4, {1, 5, 13, 16, 23, 24, 25, 27, 28}},
        {5, {4}},
        {6, {3}},
        {7, {10, 11, 12, 14, 17, 18, 19, 20, 36}},
    }};
    for (const Group& group : kGroups) {
        if (std::ranges::find(group.types, type) != group.types.end()) return group.category;
    }
    // Types in no group fall to 7 if the item can be placed, and otherwise to 10.
    return item.isPlaceable ? 7 : 10;
}

}  // namespace SummaryItemCategory
}  // namespace cinder
