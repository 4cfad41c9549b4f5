// The layout editor's cards: one over each element, with its name and its hide button, to drag and to select.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_drag_card.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr Color kVisibleCard{0.2f, 0.75f, 1.0f, 0.25f};
constexpr Color kVisibleSelectedCard{1.0f, 0.8f, 0.15f, 0.45f};
constexpr Color kHiddenCard{0.75f, 0.15f, 0.15f, 0.30f};
constexpr Color kHiddenSelectedCard{0.75f, 0.15f, 0.15f, 0.55f};

/// The hide button of a card, and what a card needs to hold it under its name instead of beside it.
constexpr Vec2 kHideSize{72, 22};
constexpr float kStackedHeight = 52;
constexpr float kCardInset = 3;

/// Puts the plate under a card's name just around the name's lines, so that the element's own texts do not show
/// through it. The plate is the name's sibling, so it takes the name's place and moves its edges in to the lines.
void FitPlate(const HudLayoutEditor::Card& card) {
    Object* found = card.Rect ? card.Rect->Owner().FindDeep("Plate") : nullptr;
    UiRect* plate = found ? found->Get<UiRect>() : nullptr;
    if (!plate || !card.Label) return;
    const UiRect& label = card.Label->GetRect();
    const Rect lines = card.Label->LinesArea();
    plate->SetAnchors(label.AnchorMin(), label.AnchorMax());
    plate->SetPivot(label.Pivot());
    if (lines.IsEmpty()) return plate->SetOffsets(label.OffsetMin(), label.OffsetMin());
    constexpr Vec2 kPadding{4, 3};
    const Rect area = label.Area();
    plate->SetOffsets(label.OffsetMin() + (lines.Min() - area.Min()) - kPadding,
                      label.OffsetMax() - (area.Max() - lines.Max()) + kPadding);
}

/// Widens a card's name about its middle, or leftwards when it is right-aligned, to its widest word, or to its whole
/// text when it keeps to one line, and heightens it to its lines, upwards when it stands over the hide button, so that
/// a name too large for a small card runs out over the card's edges at its one size instead of shrinking.
void MakeRoomForName(cinder::Label& name, bool overTheButton) {
    UiRect& box = name.GetRect();
    const float wide = std::ceil(name.Wraps() ? name.Measure(kAxisX).min : name.PreferredWidth());
    if (const float more = wide - box.Width(); more > 0) {
        const float left = name.GetAlignment() == Alignment::Right ? more : more / 2;
        box.SetOffsets(box.OffsetMin() - Vec2(left, 0), box.OffsetMax() + Vec2(more - left, 0));
    }
    if (const float more = std::ceil(name.PreferredHeight()) - box.Height(); more > 0) {
        const float below = overTheButton ? 0 : more / 2;
        box.SetOffsets(box.OffsetMin() - Vec2(0, below), box.OffsetMax() + Vec2(0, more - below));
    }
}

/// Keeps the name and the hide button of a card apart: the button at the bottom and the name above it on a card tall
/// enough, else the button at the right end and the name centred in what is left, or against the button when it is
/// wider. Every name reads at the template's one size, whatever its card's shape; a long one takes two lines on a tall
/// card.
void PlaceNameAndButton(const HudLayoutEditor::Card& card) {
    cinder::Label& name = *card.Label;
    UiRect& label = name.GetRect();
    const Vec2 size = card.Rect->SizeDelta();
    Object* button = card.HideBtnLabel ? card.HideBtnLabel->Owner().Parent() : nullptr;
    UiRect* hide = button ? button->Get<UiRect>() : nullptr;
    name.SetBestFit(false);
    name.SetAlignment(Alignment::Center);
    label.SetAnchors(Vec2(0), Vec2(1));
    if (!hide) {
        name.SetWrap(false);
        label.SetOffsets(Vec2(0), Vec2(0));
        return MakeRoomForName(name, false);
    }
    if (size.y >= kStackedHeight) {
        // A long name takes two lines over a narrow card rather than running into its neighbours.
        name.SetWrap(true);
        label.SetOffsets({0, kHideSize.y + 2 * kCardInset}, Vec2(0));
        hide->SetAnchors({0.5f, 0}, {0.5f, 0});
        hide->SetPivot({0.5f, 0});
        hide->SetSizeDelta(kHideSize);  // Over the sides of a narrow card rather than too short for its caption.
        hide->SetAnchoredPosition({0, kCardInset});
        return MakeRoomForName(name, true);
    }
    name.SetWrap(false);
    hide->SetAnchors({1, 0.5f}, {1, 0.5f});
    hide->SetPivot({1, 0.5f});
    hide->SetSizeDelta({kHideSize.x, std::min(kHideSize.y, size.y - 2 * kCardInset)});
    hide->SetAnchoredPosition({-kCardInset, 0});
    const float room = size.x - kHideSize.x - 4 * kCardInset;
    label.SetOffsets({kCardInset, 0}, {-(kHideSize.x + 3 * kCardInset), 0});
    // A long name runs out over the card's left edge, not under the button.
    if (name.PreferredWidth() > room) name.SetAlignment(Alignment::Right);
    MakeRoomForName(name, false);
}

void ArrangeCard(const HudLayoutEditor::Card& card) {
    if (!card.Label || !card.Rect) return;
    PlaceNameAndButton(card);
    FitPlate(card);
}

}  // namespace

std::string HudLayoutEditor::NameOf(const HudCustomizable& element) {
    const std::string& label = element.Label();
    return label.starts_with('@') ? L::T(std::string_view(label).substr(1)) : label;
}

void HudLayoutEditor::AddCard(HudCustomizable& element) {
    JournalWindowControls& row = _view->AddRow(_view->PartObject("Cards"));
    row.Owner().Require<HudDragCard>().Init(*this, element);
    Card card{.Element = &element,
              .Rect = &row.Owner().Require<UiRect>(),
              .Box = &row.Owner().Require<Image>(),
              .Label = &row.Part<cinder::Label>("Label")};
    Object& hide = row.PartObject("Hide");
    hide.SetActive(element.allowHide);
    if (element.allowHide) {
        card.HideBtnLabel = &row.Part<cinder::Label>("Hide/Label");
        const std::string id = element.id;
        const size_t index = _cards.size();
        hide.Require<Button>().OnClick.Subscribe(*this, [this, index, id] {
            if (index < _cards.size()) ToggleHidden(_cards[index], id);
        });
    }
    _cards.push_back(std::move(card));
    RefreshCardVisual(_cards.back());
}

void HudLayoutEditor::SyncCards() {
    if (!_cardsRect) return;
    const Vec2 centre = _cardsRect->Area().Center();
    for (size_t i = _cards.size(); i-- > 0;) {
        Card& card = _cards[i];
        UiRect* rect = card.Element ? card.Element->Rect() : nullptr;
        if (!rect || !card.Rect) {
            if (card.Rect) card.Rect->Owner().Destroy();
            _cards.erase(_cards.begin() + static_cast<std::ptrdiff_t>(i));
            if (_selected && *_selected == i) _selected.reset();
            if (_selected && *_selected > i) --*_selected;
            continue;
        }
        const Rect screen = rect->ScreenArea();
        const Vec2 low = _cardsRect->ScreenToLocal(screen.Min());
        const Vec2 high = _cardsRect->ScreenToLocal(screen.Max());
        card.Rect->SetAnchoredPosition((low + high) * 0.5f - centre);
        const Vec2 size = glm::abs(high - low);
        if (size == card.Rect->SizeDelta()) continue;
        card.Rect->SetSizeDelta(size);
        ArrangeCard(card);
    }
}

Rect HudLayoutEditor::ScreenAreaOf(const Card& card) {
    if (!card.Rect) return {};
    Rect area = card.Rect->ScreenArea();
    const Object* button = card.HideBtnLabel ? card.HideBtnLabel->Owner().Parent() : nullptr;
    if (const UiRect* hide = button && button->IsActive() ? button->Get<UiRect>() : nullptr) {
        area = area.Union(hide->ScreenArea());
    }
    if (const HudCustomizable* element = card.Element.Get()) area = area.Union(AreaOf(*element));
    if (card.Label && card.Label->GetRect().Width() > 0) {
        const Rect box = card.Label->GetRect().ScreenArea();
        const float overflow = card.Label->PreferredWidth() * box.width / card.Label->GetRect().Width() - box.width;
        if (overflow > 0) {
            const Alignment alignment = card.Label->GetAlignment();
            const float left = alignment == Alignment::Right ? overflow : overflow / 2;
            area = area.Union({box.x - left, box.y, box.width + overflow, box.height});
        }
    }
    return area;
}

HudLayoutEditor::Card* HudLayoutEditor::CardOf(const HudCustomizable* element) {
    if (!element) return nullptr;
    const auto found = std::ranges::find_if(_cards, [&](const Card& card) { return card.Element == element; });
    return found == _cards.end() ? nullptr : &*found;
}

void HudLayoutEditor::RefreshCardVisual(Card& card) {
    const bool hidden = card.Element && IsHiddenInEditor(*card.Element);
    const bool selected = _selected && &_cards[*_selected] == &card;
    if (card.Box) {
        card.Box->SetColor(hidden ? (selected ? kHiddenSelectedCard : kHiddenCard)
                                  : (selected ? kVisibleSelectedCard : kVisibleCard));
    }
    const std::string name = card.Element ? NameOf(*card.Element) : "";
    if (card.Label) {
        card.Label->SetText(hidden ? L::T("settings.hud_editor_hidden_mark") + " " + name : name);
    }
    if (card.HideBtnLabel) {
        card.HideBtnLabel->SetText(L::T(hidden ? "settings.hud_editor_show" : "settings.hud_editor_hide"));
    }
    ArrangeCard(card);
}

void HudLayoutEditor::RefreshAllCards() {
    for (Card& card : _cards) RefreshCardVisual(card);
}

void HudLayoutEditor::SelectElement(HudCustomizable* element) {
    std::optional<size_t> wanted;
    if (Card* card = CardOf(element)) wanted = static_cast<size_t>(card - _cards.data());
    if (wanted == _selected) return;
    const std::optional<size_t> old = std::exchange(_selected, wanted);
    if (old && *old < _cards.size()) RefreshCardVisual(_cards[*old]);
    if (_selected) RefreshCardVisual(_cards[*_selected]);
    RefreshElementPanel();
}

void HudLayoutEditor::Deselect() {
    SelectElement(nullptr);
}

void HudLayoutEditor::ToggleHidden(Card& card, const std::string& id) {
    if (!_hiddenInEditor.erase(id)) _hiddenInEditor.insert(id);
    RefreshCardVisual(card);
}

}  // namespace cinder
