/*
 * Builds the pieces of a barter tree under one object by cloning the parts of an authored template
 * and setting their position, size, text and colour. Create makes the view; Metrics then combines
 * its spacing fields with sizes measured on the templates, so that a layout computed from it fits
 * the artwork. Title, Item, Segment and Column go through Copy, and Connect draws a connector as
 * three Segments.
 */
#include "client/economy/barter/ui_barter_tree_view.h"

#include <algorithm>
#include <cmath>

#include "client/economy/barter/barter_slot.h"
#include "client/economy/barter/barter_ui.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void UiBarterTreeView::Describe(TypeBuilder<UiBarterTreeView>& type) {
    type.Field("columnStep", &UiBarterTreeView::columnStep);
    type.Field("firstX", &UiBarterTreeView::firstX);
    type.Field("laneStep", &UiBarterTreeView::laneStep);
    type.Field("sectionGap", &UiBarterTreeView::sectionGap);
    type.Field("headerHeight", &UiBarterTreeView::headerHeight);
}

UiBarterTreeView& UiBarterTreeView::Create(Object& parent) {
    Object& made = UiPrefabLibrary::Create("BarterTree", &parent);
    made.SetActive(true);
    return made.Require<UiBarterTreeView>();
}

JournalWindowControls& UiBarterTreeView::View() {
    // Looked up on first use and then kept, so the methods need no set-up call after Create.
    if (!_view) _view = Owner().Require<JournalWindowControls>();
    return *_view;
}

float UiBarterTreeView::SlotSize() {
    return View().PartObject("SlotTemplate").Require<UiRect>().Size().x;
}

float UiBarterTreeView::TitleHeight() {
    return View().PartObject("TitleTemplate").Require<UiRect>().Size().y;
}

BarterTreeMetrics UiBarterTreeView::Metrics() {
    return {.columnStep = columnStep,
            .firstX = firstX,
            .laneStep = laneStep,
            .sectionGap = sectionGap,
            .slotSize = SlotSize(),
            .titleHeight = TitleHeight()};
}

Object& UiBarterTreeView::Copy(std::string_view key) {
    Object& copy = View().PartObject(key).Clone(&Owner());
    copy.SetActive(true);
    return copy;
}

void UiBarterTreeView::Resize(float width, float height) {
    Owner().Require<UiRect>().SetSize({width, height});
}

Object& UiBarterTreeView::Title(const std::string& text, float top, float width) {
    Object& title = Copy("TitleTemplate");
    auto& rect = title.Require<UiRect>();
    const Vec2 authored = rect.Placement().position;
    // `top` counts downwards while the anchored y grows upwards, hence the minus. The template's
    // authored x serves as the margin on both sides: with x = 20 and a width of 600 the title
    // becomes 560 wide.
    rect.SetAnchoredPosition({authored.x, -top});
    rect.SetWidth(width - 2 * authored.x);
    if (Label* label = title.Get<Label>()) label->SetText(text);
    return title;
}

Object& UiBarterTreeView::Item(const ItemAsset& item, Vec2 position, BarterUI& owner) {
    Object& slotObject = Copy("SlotTemplate");
    slotObject.Require<UiRect>().SetAnchoredPosition(position);
    Barter_slot& slot = slotObject.Require<Barter_slot>();
    slot.Init(item);
    if (auto* button = slotObject.Get<Button>()) {
        Ref<BarterUI> window = owner;
        Ref<Barter_slot> held = slot;
        // The handler keeps Refs and tests both at the click, because the window or the slot may
        // be gone by then.
        button->OnClick.Subscribe(slot, [window, held] {
            if (window && held) window->vibor_item(held.Get());
        });
    }
    return slotObject;
}

void UiBarterTreeView::Connect(Vec2 from, Vec2 to, Color color) {
    const float t = View().PartObject("LineTemplate").Require<UiRect>().Size().y;
    const float s = SlotSize();
    // The bend lies 45% of the way between the two centres. From x = 105 to x = 310 with slots 100
    // wide, the line leaves at 155, turns at 197.25 and arrives at 260.
    const float m = from.x + 0.45f * (to.x - from.x);
    const float start = from.x + s / 2;
    const float end = to.x - s / 2;
    // The positions are midpoints, so the line template needs a centred pivot. Each piece is
    // longer by one thickness `t`, half of it at either end, which fills the corners where pieces
    // meet; at equal heights the upright shrinks to a t by t square.
    Segment({(start + m) / 2, from.y}, {std::abs(m - start) + t, t}, color);
    Segment({m, (from.y + to.y) / 2}, {t, std::abs(to.y - from.y) + t}, color);
    Segment({(m + end) / 2, to.y}, {std::abs(end - m) + t, t}, color);
}

Object& UiBarterTreeView::Segment(Vec2 position, Vec2 size, Color color) {
    Object& line = Copy("LineTemplate");
    auto& rect = line.Require<UiRect>();
    rect.SetAnchoredPosition(position);
    rect.SetSize(size);
    if (Image* image = line.Get<Image>()) image->SetColor(color.WithAlpha(image->GetColor().a));
    // Under the slots.
    line.SetSiblingIndex(std::min(Owner().ChildCount() - 1, 10));
    return line;
}

Object& UiBarterTreeView::Column(int index, const std::string& title, float height, Color color) {
    Object& band = Copy("ColumnTemplate");
    auto& rect = band.Require<UiRect>();
    rect.SetAnchoredPosition({X(index), 0});
    rect.SetHeight(height);
    // The first sibling is drawn beneath the later ones, which keeps the band behind the slots.
    band.SetAsFirstSibling();
    auto& parts = band.Require<JournalWindowControls>();
    auto& label = parts.Part<Label>("Title");
    label.SetText(title);
    label.SetColor(color);
    parts.Part<Image>("Underline").SetColor(color);
    return band;
}

}  // namespace cinder
