// The layout editor's cards: one over each element, with its name and its hide button, to drag and to select.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_drag_card.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/widgets/progress_bar.h"
#include "client/shell/localization/l.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/text/text_layout.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/control.h"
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
/// How far the button may come onto a text's letters: as far as to touch them.
constexpr float kTouch = 1.5f;
/// A name's plate comes onto no letter of its element's own, as a quick slot's number, nor onto its outline.
constexpr float kClearOfInk = 0.05f;
constexpr float kOutline = 3;
/// How far the plate under a card's name reaches out around its lines.
constexpr Vec2 kPlatePadding{4, 3};

/// Puts the plate under a card's name just around the name's lines, so that the element's own texts do not show
/// through it. The plate is the name's sibling, so it takes the name's place and moves its edges in to the lines.
void FitPlate(const HudLayoutEditor::Card& card) {
    Object* found = card.Rect ? card.Rect->Owner().FindDeep("Plate") : nullptr;
    UiRect* plate = found ? found->Get<UiRect>() : nullptr;
    if (!plate || !card.Label) return;
    const UiRect& label = card.Label->GetRect();
    const Rect lines = card.Label->LinesArea();
    plate->SetPivot(label.Pivot());
    // A card without a name has no plate either.
    if (lines.IsEmpty()) {
        plate->SetAnchors(label.AnchorMin(), label.AnchorMin());
        return plate->SetOffsets(label.OffsetMin(), label.OffsetMin());
    }
    plate->SetAnchors(label.AnchorMin(), label.AnchorMax());
    const Rect area = label.Area();
    plate->SetOffsets(label.OffsetMin() + (lines.Min() - area.Min()) - kPlatePadding,
                      label.OffsetMax() - (area.Max() - lines.Max()) + kPlatePadding);
}

/// Widens a card's name about its middle, or away from the side that it is aligned to, to its widest word, or to its
/// whole text when it keeps to one line, and heightens it to its lines, upwards when it stands over the hide button, so
/// that a name too large for a small card runs out over the card's edges at its one size instead of shrinking.
void MakeRoomForName(cinder::Label& name, bool overTheButton) {
    UiRect& box = name.GetRect();
    const float wide = std::ceil(name.Wraps() ? name.Measure(kAxisX).min : name.PreferredWidth());
    if (const float more = wide - box.Width(); more > 0) {
        const Alignment alignment = name.GetAlignment();
        const float left = alignment == Alignment::Right ? more : alignment == Alignment::Left ? 0 : more / 2;
        box.SetOffsets(box.OffsetMin() - Vec2(left, 0), box.OffsetMax() + Vec2(more - left, 0));
    }
    if (const float more = std::ceil(name.PreferredHeight()) - box.Height(); more > 0) {
        const float below = overTheButton ? 0 : more / 2;
        box.SetOffsets(box.OffsetMin() - Vec2(0, below), box.OffsetMax() + Vec2(0, more - below));
    }
}

/// The parts of the element under its card that `collect` gives, from areas on the screen to the card's units from
/// its lower left corner.
template <typename Collect>
std::vector<Rect> OnCard(const HudLayoutEditor::Card& card, Collect collect) {
    std::vector<Rect> parts;
    const UiRect* element = card.Element ? card.Element->Rect() : nullptr;
    const Rect screen = element ? element->ScreenArea() : Rect();
    if (screen.IsEmpty()) return parts;
    const Vec2 scale = card.Rect->SizeDelta() / screen.Size();
    const auto add = [&](const Rect& area) {
        if (area.IsEmpty()) return;
        parts.push_back(Rect::FromMinMax((area.Min() - screen.Min()) * scale, (area.Max() - screen.Min()) * scale));
    };
    collect(card.Element->Owner(), screen, add);
    return parts;
}

/// Where the element's bars, as its health, lie under its card: a bar reads along its whole length.
std::vector<Rect> BarsUnder(const HudLayoutEditor::Card& card) {
    return OnCard(card, [](const Object& owner, const Rect&, const auto& add) {
        for (const ProgressBar* bar : owner.FindAllInChildren<ProgressBar>()) {
            if (bar->IsActiveAndEnabled()) add(bar->Owner().Require<UiRect>().ScreenArea());
        }
    });
}

/// Where the element's own texts, and unless `textsOnly` its controls and its bars, lie under its card, in the card's
/// units from its lower left corner.
std::vector<Rect> PartsUnder(const HudLayoutEditor::Card& card, bool textsOnly = false) {
    std::vector<Rect> parts = OnCard(card, [textsOnly](const Object& owner, const Rect& screen, const auto& add) {
        for (const cinder::Label* label : owner.FindAllInChildren<cinder::Label>()) {
            if (label->IsActiveAndEnabled() && !label->Text().empty()) add(label->InkOnScreen());
        }
        if (textsOnly) return;
        // The element itself may be a button, and so may most of it be, as the minimap's picture; the small ones within
        // it, as the minimap's zoom, are to stay in sight.
        constexpr float kSmallShare = 0.25f;
        for (const Control* control : owner.FindAllInChildren<Control>()) {
            const Rect area = control->GetRect().ScreenArea();
            const bool small = area.width * area.height <= kSmallShare * screen.width * screen.height;
            if (&control->Owner() != &owner && control->IsActiveAndEnabled() && small) add(area);
        }
    });
    if (!textsOnly) std::ranges::copy(BarsUnder(card), std::back_inserter(parts));
    return parts;
}

/// A place for the hide button: its anchor on the card, which is also its pivot, how far it stands in from it, and
/// its size.
struct HidePlace {
    Vec2 anchor;
    Vec2 offset;
    Vec2 size = kHideSize;
};

Rect AreaOnCard(const HidePlace& place, Vec2 cardSize) {
    const Vec2 corner = place.anchor * (cardSize - place.size) + place.offset;
    return {corner.x, corner.y, place.size.x, place.size.y};
}

/// How much of `parts` the area lies over, leaving out where it comes no further than `touch` onto them.
float Covered(const Rect& area, const std::vector<Rect>& parts, float touch = kTouch) {
    float covered = 0;
    for (const Rect& part : parts) {
        const Rect both = part.Intersection(area);
        if (both.width > touch && both.height > touch) covered += both.width * both.height;
    }
    return covered;
}

/// The first of the places where the button covers none of the element's parts, else the one where it covers least
/// of them. Only the first may stand out over the sides of a narrow card.
HidePlace ClearPlace(std::initializer_list<HidePlace> places, const std::vector<Rect>& parts, Vec2 cardSize) {
    const HidePlace* best = places.begin();
    float bestCovered = std::numeric_limits<float>::max();
    for (const HidePlace& place : places) {
        const Rect area = AreaOnCard(place, cardSize);
        const bool onTheCard = area.x >= 0 && area.y >= 0 && area.Right() <= cardSize.x && area.Top() <= cardSize.y;
        if (&place != places.begin() && !onTheCard) continue;
        const float covered = Covered(area, parts);
        if (covered == 0) return place;
        if (covered < bestCovered) {
            best = &place;
            bestCovered = covered;
        }
    }
    return *best;
}

/// As wide as the longer of its two captions needs, and no wider than usual.
float NarrowHideWidth(const cinder::Label& caption) {
    float widest = 0;
    for (const std::string_view key : {"settings.hud_editor_hide", "settings.hud_editor_show"}) {
        widest = std::max(widest, MeasureText(L::T(key), caption.Style()).x);
    }
    constexpr float kCaptionPadding = 12;
    return std::min(kHideSize.x, std::ceil(widest) + kCaptionPadding);
}

/// A place for a button of `size` just outside a card: under its right end, beside it on the left or the right, or
/// over its right end, the first that lies wholly on the screen.
std::optional<HidePlace> OutsideThe(const HudLayoutEditor::Card& card, Vec2 size) {
    const Vec2 cardSize = card.Rect->SizeDelta();
    const Rect screen = card.Rect->ScreenArea();
    if (cardSize.x <= 0 || cardSize.y <= 0 || screen.IsEmpty()) return std::nullopt;
    const Vec2 scale = screen.Size() / cardSize;
    const Rect visible = Rect::FromMinMax({0, 0}, Vec2(Screen::Size())).Expanded(0.5f);
    for (const HidePlace& place :
         {HidePlace{{1, 0}, {-kCardInset, -size.y - kCardInset}, size},
          HidePlace{{0, 0.5f}, {-size.x - kCardInset, 0}, size}, HidePlace{{1, 0.5f}, {size.x + kCardInset, 0}, size},
          HidePlace{{1, 1}, {-kCardInset, size.y + kCardInset}, size}}) {
        const Rect area = AreaOnCard(place, cardSize);
        const Vec2 low = screen.Min() + area.Min() * scale;
        const Vec2 high = screen.Min() + area.Max() * scale;
        if (visible.Contains(low) && visible.Contains(high)) return place;
    }
    return std::nullopt;
}

void PutHideButton(UiRect& hide, const HidePlace& place) {
    hide.SetAnchors(place.anchor, place.anchor);
    hide.SetPivot(place.anchor);
    hide.SetSizeDelta(place.size);
    hide.SetAnchoredPosition(place.offset);
}

/// On a tall card the button lies at the bottom or in a corner, and the name over it takes two lines when it is long.
void PlaceOnTallCard(const HudLayoutEditor::Card& card, UiRect& hide) {
    cinder::Label& name = *card.Label;
    const Vec2 size = card.Rect->SizeDelta();
    // A long name takes two lines over a narrow card rather than running into its neighbours.
    name.SetWrap(true);
    const float nameBottom = kHideSize.y + 2 * kCardInset;
    name.GetRect().SetOffsets({0, nameBottom}, Vec2(0));
    MakeRoomForName(name, true);
    // The name's lines stand in the middle of what lies over the bottom row.
    const float nameLow = (nameBottom + size.y - name.PreferredHeight()) / 2;
    const float nameHigh = nameLow + name.PreferredHeight();
    const float underName = std::max(nameLow - kCardInset - kHideSize.y, kCardInset);
    // A top corner only where the button stays clear above the name.
    const float top = size.y - kHideSize.y - kCardInset >= nameHigh ? kCardInset : size.y;
    // The first stands out over the sides of a narrow card rather than being too short for its caption.
    const HidePlace place = ClearPlace({{{0.5f, 0}, {0, kCardInset}},
                                        {{1, 0}, {-kCardInset, kCardInset}},
                                        {{0, 0}, {kCardInset, kCardInset}},
                                        {{1, 1}, {-kCardInset, -top}},
                                        {{0, 1}, {kCardInset, -top}},
                                        {{0.5f, 0}, {0, underName}}},
                                       PartsUnder(card), size);
    // A card whose every place would cover its element's bar, as the character's card with its names and its
    // health, has the button just outside, where the screen has room for it.
    if (Covered(AreaOnCard(place, size), BarsUnder(card)) > 0) {
        if (const std::optional<HidePlace> outside = OutsideThe(card, kHideSize)) return PutHideButton(hide, *outside);
    }
    PutHideButton(hide, place);
}

/// On a low card the button lies at one end, or narrowed to its caption, and the name on one line beside it.
void PlaceOnLowCard(const HudLayoutEditor::Card& card, UiRect& hide) {
    cinder::Label& name = *card.Label;
    UiRect& label = name.GetRect();
    const Vec2 size = card.Rect->SizeDelta();
    name.SetWrap(false);
    const float height = std::min(kHideSize.y, size.y - 2 * kCardInset);
    const Vec2 usual{kHideSize.x, height};
    const Vec2 narrow{NarrowHideWidth(*card.HideBtnLabel), height};
    const HidePlace place = ClearPlace({{{1, 0.5f}, {-kCardInset, 0}, usual},
                                        {{0, 0.5f}, {kCardInset, 0}, usual},
                                        {{1, 0.5f}, {-kCardInset, 0}, narrow},
                                        {{0, 0.5f}, {kCardInset, 0}, narrow}},
                                       PartsUnder(card), size);
    // An element whose texts or bar fill a low card, as the ammunition's count and its bar, keeps them in sight: the
    // button goes just outside the card, where the screen has room for it, and the name takes the whole card.
    if (Covered(AreaOnCard(place, size), PartsUnder(card, true)) > 0 ||
        Covered(AreaOnCard(place, size), BarsUnder(card)) > 0) {
        if (const std::optional<HidePlace> outside = OutsideThe(card, narrow)) {
            PutHideButton(hide, *outside);
            label.SetOffsets({kCardInset, 0}, {-kCardInset, 0});
            return MakeRoomForName(name, false);
        }
    }
    PutHideButton(hide, place);
    const float room = size.x - place.size.x - 4 * kCardInset;
    const bool onTheRight = place.anchor.x > 0.5f;
    const float besideButton = place.size.x + 3 * kCardInset;
    label.SetOffsets({onTheRight ? kCardInset : besideButton, 0}, {onTheRight ? -besideButton : -kCardInset, 0});
    // A long name runs out over the card's far edge, not under the button.
    if (name.PreferredWidth() > room) name.SetAlignment(onTheRight ? Alignment::Right : Alignment::Left);
    MakeRoomForName(name, false);
}

/// Keeps the name and the hide button of a card apart: the button at the bottom and the name above it on a card tall
/// enough, else the button at one end and the name centred in what is left, or against the button when it is wider.
/// The button goes where it covers none of the element's own texts and controls, as its health, its clock or the
/// minimap's zoom, when there is such a place: to a corner, on a tall card up to just under the name, and on a low one
/// to the other end or narrowed to its caption. Every name reads at the template's one size, whatever its card's shape;
/// a long one takes two lines on a tall card.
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
        // A long name takes two lines over a tall card rather than running into its neighbours.
        name.SetWrap(size.y >= kStackedHeight);
        label.SetOffsets(Vec2(0), Vec2(0));
        return MakeRoomForName(name, false);
    }
    if (size.y >= kStackedHeight) return PlaceOnTallCard(card, *hide);
    PlaceOnLowCard(card, *hide);
}

/// Where the lines of a card's name lie, in the card's units from its lower left corner.
Rect NameOnCard(const cinder::Label& name) {
    const Rect lines = name.LinesArea();
    if (lines.IsEmpty()) return lines;
    const UiRect& box = name.GetRect();
    const Vec2 shift = box.OffsetMin() - box.Area().Min();
    return {lines.x + shift.x, lines.y + shift.y, lines.width, lines.height};
}

/// What a card's name keeps off: its element's texts and the hide button, in the card's units.
std::vector<Rect> KeptClearOf(const HudLayoutEditor::Card& card) {
    std::vector<Rect> inTheWay = PartsUnder(card, true);
    const Object* button = card.HideBtnLabel ? card.HideBtnLabel->Owner().Parent() : nullptr;
    if (const UiRect* hide = button && button->IsActive() ? button->Get<UiRect>() : nullptr) {
        const Vec2 size = card.Rect->SizeDelta();
        const Rect screen = card.Rect->ScreenArea();
        const Rect area = hide->ScreenArea();
        if (!screen.IsEmpty()) {
            const Vec2 scale = size / screen.Size();
            inTheWay.push_back(
                Rect::FromMinMax((area.Min() - screen.Min()) * scale, (area.Max() - screen.Min()) * scale));
        }
    }
    return inTheWay;
}

/// Moves a name whose plate lies over the element's own texts, as the ammunition's count or a quick slot's, aside or
/// up just clear of them while it stays on the card, else out over the card's edge.
void KeepNameOffTexts(const HudLayoutEditor::Card& card) {
    cinder::Label& name = *card.Label;
    std::vector<Rect> texts = PartsUnder(card, true);
    for (Rect& text : texts) text = text.Expanded(kOutline);
    const Rect lines = NameOnCard(name);
    if (lines.IsEmpty()) return;
    const Rect plate{lines.x - kPlatePadding.x, lines.y - kPlatePadding.y, lines.width + 2 * kPlatePadding.x,
                     lines.height + 2 * kPlatePadding.y};
    if (Covered(plate, texts, kClearOfInk) == 0) return;
    UiRect& box = name.GetRect();
    const Vec2 size = card.Rect->SizeDelta();
    const auto move = [&](Vec2 by) { box.SetOffsets(box.OffsetMin() + by, box.OffsetMax() + by); };

    std::optional<Rect> under;
    for (const Rect& text : texts) {
        if (Covered(plate, {text}, kClearOfInk) > 0) under = under ? under->Union(text) : text;
    }
    const std::vector<Rect> inTheWay = KeptClearOf(card);
    // Not downwards: under a count there is mostly a bar or a picture that the name would hide.
    for (const Vec2& by :
         {Vec2{under->Right() - plate.x, 0}, Vec2{under->x - plate.Right(), 0}, Vec2{0, under->Top() - plate.y}}) {
        // The lines keep on the card; their plate may reach out over its edge.
        const Rect moved{lines.x + by.x, lines.y + by.y, lines.width, lines.height};
        const bool onTheCard = moved.x >= 0 && moved.y >= 0 && moved.Right() <= size.x && moved.Top() <= size.y;
        const Rect movedPlate{plate.x + by.x, plate.y + by.y, plate.width, plate.height};
        if (onTheCard && Covered(movedPlate, inTheWay) == 0) return move(by);
    }
    // Clear of the card's edge by as much as the plate reaches out around the lines: over its top edge, or under its
    // bottom one when the screen has no room above it.
    constexpr float kOverTheEdge = 4;
    const float over = size.y + kOverTheEdge - lines.y;
    const Rect screen = card.Rect->ScreenArea();
    const float scale = size.y > 0 ? screen.height / size.y : 1;
    const bool roomAbove = screen.y + (lines.Top() + over + kPlatePadding.y) * scale <= Screen::Size().y + 0.5f;
    move({0, roomAbove ? over : -kOverTheEdge - lines.Top()});
}

/// Whether the element says `name` itself where it can be read, as a button's caption does under its icon.
bool NamesItself(const HudLayoutEditor::Card& card, std::string_view name) {
    if (!card.Element || name.empty()) return false;
    for (const cinder::Label* label : card.Element->Owner().FindAllInChildren<cinder::Label>()) {
        if (label != card.Label.Get() && label->IsActiveAndEnabled() && label->PlainText() == name) return true;
    }
    return false;
}

void ArrangeCard(const HudLayoutEditor::Card& card) {
    if (!card.Label || !card.Rect) return;
    PlaceNameAndButton(card);
    KeepNameOffTexts(card);
    FitPlate(card);
}

/// Whether two cards stand in one row at one size, as the quick slots do.
bool Alike(const HudLayoutEditor::Card& a, const HudLayoutEditor::Card& b) {
    if (!a.Label || !a.Rect || !b.Label || !b.Rect) return false;
    constexpr float kNear = 0.5f;
    const Vec2 size = glm::abs(a.Rect->SizeDelta() - b.Rect->SizeDelta());
    return size.x <= kNear && size.y <= kNear &&
           std::abs(a.Rect->AnchoredPosition().y - b.Rect->AnchoredPosition().y) <= kNear;
}

/// Arranges the card and those alike beside it, and lifts their names to the height of the highest of them where each
/// keeps clear of what it must, so that one row of quick slots shows its names alike whether a slot holds a stack or
/// not.
void ArrangeRow(std::vector<HudLayoutEditor::Card>& cards, const HudLayoutEditor::Card& of) {
    std::vector<const HudLayoutEditor::Card*> row;
    for (const HudLayoutEditor::Card& card : cards) {
        if (Alike(card, of)) row.push_back(&card);
    }
    for (const HudLayoutEditor::Card* card : row) ArrangeCard(*card);
    if (row.size() < 2) return;
    float highest = -std::numeric_limits<float>::infinity();
    for (const HudLayoutEditor::Card* card : row) {
        const Rect lines = NameOnCard(*card->Label);
        if (!lines.IsEmpty()) highest = std::max(highest, lines.y);
    }
    std::vector<std::pair<const HudLayoutEditor::Card*, float>> lifts;
    for (const HudLayoutEditor::Card* card : row) {
        const Rect lines = NameOnCard(*card->Label);
        if (lines.IsEmpty() || lines.y >= highest) continue;
        const float by = highest - lines.y;
        const Rect plate{lines.x - kPlatePadding.x, lines.y + by - kPlatePadding.y, lines.width + 2 * kPlatePadding.x,
                         lines.height + 2 * kPlatePadding.y};
        // Where one of them would meet what it keeps clear of, none moves.
        if (Covered(plate, KeptClearOf(*card)) > 0) return;
        lifts.emplace_back(card, by);
    }
    for (const auto& [card, by] : lifts) {
        UiRect& box = card->Label->GetRect();
        box.SetOffsets(box.OffsetMin() + Vec2(0, by), box.OffsetMax() + Vec2(0, by));
        FitPlate(*card);
    }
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
    const bool onTheCard = element.allowHide && !_hidesInPanel;
    hide.SetActive(onTheCard);
    if (onTheCard) {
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
        const Vec2 place = (low + high) * 0.5f - centre;
        const Vec2 size = glm::abs(high - low);
        if (place == card.Rect->AnchoredPosition() && size == card.Rect->SizeDelta()) continue;
        card.Rect->SetAnchoredPosition(place);
        card.Rect->SetSizeDelta(size);
        // A card that comes to the screen's edge may want its hide button on another side.
        ArrangeRow(_cards, card);
    }
}

Rect HudLayoutEditor::ScreenAreaOf(const Card& card) {
    if (!card.Rect) return {};
    Rect area = card.Rect->ScreenArea();
    const Object* button = card.HideBtnLabel ? card.HideBtnLabel->Owner().Parent() : nullptr;
    if (const UiRect* hide = button && button->IsActive() ? button->Get<UiRect>() : nullptr) {
        area = area.Union(hide->ScreenArea());
    }
    if (const HudCustomizable* element = card.Element.Get()) area = area.Union(ScreenAabb(*element));
    if (card.Label) area = area.Union(card.Label->GetRect().ScreenArea());
    if (card.Label && card.Label->GetRect().Width() > 0) {
        const Rect box = card.Label->GetRect().ScreenArea();
        const float overflow = card.Label->PreferredWidth() * box.width / card.Label->GetRect().Width() - box.width;
        if (overflow > 0) {
            const Alignment alignment = card.Label->GetAlignment();
            const float left = alignment == Alignment::Right  ? overflow
                               : alignment == Alignment::Left ? 0
                                                              : overflow / 2;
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
        // An element that says its own name, as a button's caption under its icon, is named by its card only while it
        // is hidden, when the card says so.
        card.Label->SetText(hidden                    ? L::T("settings.hud_editor_hidden_mark") + " " + name
                            : NamesItself(card, name) ? ""
                                                      : name);
    }
    if (card.HideBtnLabel) {
        card.HideBtnLabel->SetText(L::T(hidden ? "settings.hud_editor_show" : "settings.hud_editor_hide"));
    }
    ArrangeRow(_cards, card);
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
    if (card.Element && card.Element == Selected()) RefreshElementPanel();
}

}  // namespace cinder
