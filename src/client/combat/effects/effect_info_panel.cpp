/*
 * Lists the active effects in one panel beside the row that was tapped, with what each does and
 * how long it lasts. `Toggle` makes the single panel on first use and shows it; `Rebuild` fills a
 * section per row from the effects column, and `Reposition` finds a spot and height that cover no
 * other HUD control. While it is shown, `OnFrame` compares the rows, the parent's area and the
 * controls with what was last used, and rebuilds or places again only on a difference. It closes
 * on a second tap, on its cover, after a fixed time, or when no effect is left.
 */
#include "client/combat/effects/effect_info_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "base/math.h"
#include "base/text.h"
#include "client/combat/effects/effect_row.h"
#include "client/combat/effects/effects_timer_ui.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/item_lookup.h"
#include "client/player/downed_ui.h"
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/hud/hud_layout_manager.h"
#include "client/shell/hud/notice_placement.h"
#include "client/shell/kit/countdown.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/naming.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_element.h"
#include "shared/catalogs/items/item_def.h"

namespace cinder {
namespace {

constexpr std::string_view kTemplate = "EffectInfo";
// Added to the root canvas's own order, so a root at 10 puts the panel at 70.
constexpr int kAboveRootCanvas = 60;
/// Marks a section whose time reads "while active", written once.
constexpr int kPermanentShown = std::numeric_limits<int>::min();

/// The effects that are not items, and what the panel says of them.
struct FixedEffect {
    // Compared exactly with a row's `EffectId`, so it is a key and not text to translate.
    std::string_view id;
    std::string_view titleKey;  ///< Empty: the item's name, else the id.
    std::string_view descriptionKey;
};

// Entries with an empty title key take their title from the item of that id, and only the
// description from here.
constexpr FixedEffect kFixedEffects[] = {
    {"Без опыта", "effects.exp_block.title", "effects.info.exp_block"},
    {"Горение", "effects.burning.title", "effects.info.burning"},
    {"Метка убийцы", "effects.killer_mark.title", "effects.info.killer_mark"},
    {"Песчаная буря", "effects.sandstorm.title", "effects.info.sandstorm"},
    {"Кислотный дождь", "effects.acid_rain.title", "effects.info.acid_rain"},
    {"Отравление", "effects.poison.title", "effects.info.poison"},
    {"Факел", "", "effects.info.light"},
    {"Фальшфейер", "", "effects.info.light"},
    {"Мазь от ожогов", "", "effects.info.burn_immunity"},
};

const FixedEffect* FindFixed(std::string_view id) {
    const auto found = std::ranges::find(kFixedEffects, id, &FixedEffect::id);
    return found == std::end(kFixedEffects) ? nullptr : &*found;
}

/// What an item's effect does, a line for each figure of its kind; else its description, if it has one.
std::vector<std::string> ItemEffectLines(const ItemDef& def) {
    std::vector<std::string> lines;
    switch (def.itemType) {
        case ItemTypeOnline::Food:
            // A satiety below 1 gets no figure, leaving only the line about replacement.
            if (def.satiety >= 1) lines.push_back(L::T("effects.info.regen", def.satiety));
            lines.push_back(L::T("effects.info.regen_replace"));
            break;
        case ItemTypeOnline::Energetic:
            // A bonus of zero or less is shown as 1, so the line always has a positive figure.
            lines.push_back(L::T("effects.info.speed", EffectInfoPanel::Num(def.speedBonus <= 0 ? 1 : def.speedBonus)));
            lines.push_back(
                L::T("effects.info.reload", EffectInfoPanel::Num(EffectInfoPanel::EnergeticReloadReductionPercent)));
            break;
        case ItemTypeOnline::ExperienceScroll:
            // Without a percentage of its own the scroll is described as giving 20.
            lines.push_back(L::T("effects.info.exp", EffectInfoPanel::Num(def.expPercent <= 0 ? 20 : def.expPercent)));
            break;
        case ItemTypeOnline::CombatStim:
            // These three figures are tested against zero, not for being positive, so a stimulant
            // that lowers a value says so too.
            if (def.buffDamage != 0) lines.push_back(L::T("effects.info.damage", def.buffDamage));
            if (def.buffArmor != 0) lines.push_back(L::T("effects.info.armor", def.buffArmor));
            if (def.buffHealth != 0) lines.push_back(L::T("effects.info.health", def.buffHealth));
            if (def.speedBonus > 0) lines.push_back(L::T("effects.info.speed", EffectInfoPanel::Num(def.speedBonus)));
            break;
        default: break;
    }
    // Reached by the other item types, and by a stimulant whose figures are all zero. A
    // description of nothing but spaces counts as none.
    if (lines.empty()) {
        std::string description = Trim(ItemNaming::GetDescription(def));
        if (!description.empty()) lines.push_back(std::move(description));
    }
    return lines;
}

/// Where a panel of `size` stands with its pivot, its left middle, at `at`.
Rect PanelAt(Vec2 at, Vec2 size) {
    // For example, a size of 200 by 100 at (10, 50) covers 10 to 210 across and 0 to 100 up.
    return Rect::FromMinMax({at.x, at.y - size.y / 2}, {at.x + size.x, at.y + size.y / 2});
}

/// Whether a panel standing at `placed` keeps the gap inside `room` and covers none of `controls`.
bool StandsClear(const std::vector<Rect>& controls, const Rect& room, const Rect& placed) {
    // The half unit of slack lets through a panel placed exactly at the gap, whose edge may come
    // out slightly short after rounding. The gap is asked for only at the room's edges; towards
    // controls it comes from the places that `ClearOf` tries.
    constexpr float kGap = EffectInfoPanel::Gap;
    if (placed.x < room.x + kGap - 0.5f || placed.Right() > room.Right() - kGap + 0.5f) return false;
    if (placed.y < room.y + kGap - 0.5f || placed.Top() > room.Top() - kGap + 0.5f) return false;
    return std::ranges::none_of(controls, [&](const Rect& control) { return control.Overlaps(placed); });
}

}  // namespace

Color EffectInfoPanel::BgColor() {
    return JournalPalette::Window();
}
Color EffectInfoPanel::TitleColor() {
    return JournalPalette::Title();
}
Color EffectInfoPanel::TimeColor() {
    return JournalPalette::Muted();
}
Color EffectInfoPanel::BodyColor() {
    return JournalPalette::Text();
}

// Showing and hiding --------------------------------------------------------------------------------------------------

void EffectInfoPanel::Toggle(EffectRow& row) {
    if (HudLayoutEditor::IsOpen()) return;
    // Any row closes a panel that is up, not just the one it was opened from, as the panel lists
    // all the active effects anyway.
    if (_instance && _instance->IsShown()) return Hide();
    if (EffectInfoPanel* panel = Ensure(row)) panel->Show(row);
}

// The panel is made once, under the root canvas of the first row tapped, and is only hidden
// afterwards. A row outside any canvas gives null, and `Toggle` then shows nothing.
EffectInfoPanel* EffectInfoPanel::Ensure(EffectRow& row) {
    if (_instance) return _instance.Get();
    const Canvas* canvas = row.Owner().FindInParents<Canvas>(Include::Inactive);
    if (!canvas) return nullptr;
    const Canvas& root = canvas->Root();
    EffectInfoPanel& panel = UiPrefabLibrary::Create<EffectInfoPanel>(kTemplate, &root.Owner());
    _instance = panel;
    panel.Build(root.SortingOrder());
    return &panel;
}

void EffectInfoPanel::Build(int rootOrder) {
    _rect = Owner().Require<UiRect>();
    _view = Owner().Require<JournalWindowControls>();
    _scroll = _view->Part<ScrollView>("Scroll");
    _list = _view->Part<UiRect>("Sections");
    // Sits on the scroll view's own object: its preferred height is how `Reposition` makes the
    // list shorter than its content.
    _listHeight = _scroll->Owner().GetOrAdd<LayoutElement>();
    if (Canvas* own = Owner().Get<Canvas>()) {
        own->SetOverrideSorting(true);
        own->SetSortingOrder(rootOrder + kAboveRootCanvas);
    }
    if (Image* background = Owner().Get<Image>()) JournalPalette::Apply(*background, BgColor());
    _view->Bind("Cover", [] { Hide(); });
    // Stays inactive until `Show`, which fills it first.
    Owner().SetActive(false);
}

bool EffectInfoPanel::IsShown() const {
    return Owner().IsActiveSelf();
}

// `Rebuild` runs while the panel is still inactive and so skips its own placing; that is done
// once, after activation.
void EffectInfoPanel::Show(EffectRow& row) {
    _row = row;
    Rebuild();
    // Set only on opening, so rebuilding for changed effects doesn't keep the panel up longer.
    // Unscaled time lets it run out even while the game's time is slowed or stopped.
    _hideAt = Time::UnscaledNow() + AutoHideSeconds;
    Owner().SetAsLastSibling();
    Owner().SetActive(true);
    Reposition();
    _scroll->SetVerticalPosition(1);
}

void EffectInfoPanel::Hide() {
    EffectInfoPanel* panel = _instance.Get();
    if (!panel) return;
    panel->_row = nullptr;
    panel->Owner().SetActive(false);
}

// Doesn't close the panel by itself. It asks the next frame for a rebuild, which moves the panel
// to another row if any is left and closes it if not.
void EffectInfoPanel::HideFor(EffectRow& /*row*/) {
    if (EffectInfoPanel* panel = _instance.Get(); panel && panel->IsShown()) panel->_dirty = true;
}

void EffectInfoPanel::OnEnable() {
    // The sections are made in the player's language.
    Listen(LocalizationManager::OnLanguageChanged(), [this] { Rebuild(); });
}

void EffectInfoPanel::OnDestroy() {
    ReleaseInstance(_instance, *this);
}

// The sections --------------------------------------------------------------------------------------------------------

void EffectInfoPanel::Rebuild() {
    // Gathers the rows, settles which one the panel stands beside, then refills the sections from
    // the front. Sections are reused and their number only grows.
    _dirty = false;
    _rowsBuf.clear();
    if (const EffectsTimerUI* column = EffectsTimerUI::Instance.Get()) column->CollectActiveRows(_rowsBuf);
    // With nothing from the column, the row that the panel stands beside is still described by
    // itself.
    if (_rowsBuf.empty() && _row) _rowsBuf.push_back(_row.Get());
    // When the panel's row has ended, the first of those left takes its place. With none left
    // `_row` becomes null, on which `OnFrame` closes the panel.
    if (std::ranges::find(_rowsBuf, _row.Get()) == _rowsBuf.end()) {
        _row = _rowsBuf.empty() ? nullptr : _rowsBuf.front();
    }
    Object& content = _view->PartObject("Sections");
    while (_sections.size() < _rowsBuf.size()) {
        JournalWindowControls& part = _view->AddRow(content);
        _sections.push_back({.Root = part.Owner(),
                             .Divider = part.PartObject("Divider"),
                             .Icon = part.Part<Image>("Icon"),
                             .Title = part.Part<Label>("Title"),
                             .Time = part.Part<Label>("Time"),
                             .Body = part.Part<Label>("Body")});
    }
    for (size_t i = 0; i < _sections.size(); ++i) {
        Section& section = _sections[i];
        if (i >= _rowsBuf.size()) {
            // Cleared as well as hidden, because `OnFrame` counts the sections that have a row.
            section.Row = nullptr;
            SetShown(section.Root, false);
            continue;
        }
        EffectRow& row = *_rowsBuf[i];
        const auto item = FindItem(row.EffectId);
        section.Row = row;
        section.Root->SetActive(true);
        // The divider goes above a section, so the first has none.
        section.Divider->SetActive(i > 0);
        const Asset<Sprite> icon = row.IconSprite();
        section.Icon->SetSprite(icon);
        section.Icon->SetColor(row.IconColor());
        section.Icon->Owner().SetActive(static_cast<bool>(icon));
        section.Title->SetText(GetTitle(row, item.get()));
        section.Title->SetColor(TitleColor());
        section.Body->SetText(BuildEffectText(row.EffectId, item.get()));
        section.Body->SetColor(BodyColor());
        section.Time->SetColor(TimeColor());
        // Makes `UpdateTime` write the text anew even if the second is the same, as the section
        // may now belong to another row or language.
        section.ShownSecond = -1;
        UpdateTime(section);
    }
    if (IsShown() && _row) Reposition();
}

// Runs each frame for each section, so it sets the text only when what it would say has changed.
void EffectInfoPanel::UpdateTime(Section& section) const {
    const EffectRow* row = section.Row.Get();
    if (!row) return;
    if (row->IsPersistent) {
        if (section.ShownSecond != kPermanentShown) section.Time->SetText(L::T("effects.info.while_active"));
        section.ShownSecond = kPermanentShown;
        return;
    }
    // Rounded up: 4.2 seconds left reads as 5 and 0.3 as 1, so zero appears only once the time is
    // over.
    const int seconds = CeilToInt(row->RemainingSeconds());
    if (seconds == section.ShownSecond) return;
    section.ShownSecond = seconds;
    section.Time->SetText(L::T("effects.info.remaining", FormatDuration(seconds)));
}

void EffectInfoPanel::OnFrame() {
    if (!IsShown()) return;
    // The row may have gone away by itself since the last frame, so it is checked before anything
    // uses it.
    if (!_row || Time::UnscaledNow() >= _hideAt) return Hide();
    if (!_dirty) {
        _rowsBuf.clear();
        if (const EffectsTimerUI* column = EffectsTimerUI::Instance.Get()) column->CollectActiveRows(_rowsBuf);
        const auto shown = std::ranges::count_if(_sections, [](const Section& s) { return static_cast<bool>(s.Row); });
        // A different count already means a rebuild. With equal counts the loop below compares row
        // by row, which also catches a changed order, and its index stays within `_sections`
        // because there are at least as many sections as shown ones.
        _dirty = shown != std::ssize(_rowsBuf);
        for (size_t i = 0; !_dirty && i < _rowsBuf.size(); ++i) _dirty = _sections[i].Row.Get() != _rowsBuf[i];
    }
    if (_dirty) {
        Rebuild();
        if (!_row) return Hide();
    }
    for (Section& section : _sections) UpdateTime(section);
    const UiRect* parent = _rect->ParentRect();
    const UiRect* anchor = _row->Owner().Get<UiRect>();
    if (!parent || !anchor) return;
    // The parent's area changes with, say, the size of the window, and the old spot may then be
    // outside it.
    if (parent->Area() != _placedIn) return Reposition();
    // A control that came up or moved since, such as a revive prompt when a downed mate comes in range.
    CollectControls(*parent, anchor->Owner().Parent());
    // Compared with the controls of the last placing, so that the layout passes in `Reposition`
    // run only when something has moved, appeared or gone.
    if (_controls != _placedAmong) Reposition();
}

// Measures the panel with its whole list, looks for a place, then gives the list what height is
// left. It needs both the row's and the parent's rectangle and otherwise leaves the panel where it
// is.
void EffectInfoPanel::Reposition() {
    const UiRect* anchor = _row ? _row->Owner().Get<UiRect>() : nullptr;
    const UiRect* parent = _rect ? _rect->ParentRect() : nullptr;
    if (!anchor || !parent) return;
    // The whole list first, to learn how tall the panel would be.
    Layout::Flush();
    const float list = Layout::PreferredSize(*_list).y;
    _listHeight->SetPreferredHeight(list);
    Layout::Flush();
    const Vec2 size = _rect->Size();
    // What the panel adds around the list. If it is 420 tall with a list of 300, that is 120; a
    // place only 264 high then leaves the list 144, and the rest is reached by scrolling.
    const float chrome = size.y - list;

    const Rect area = anchor->Area();
    // The middle of the row's right edge, taken through world space into the parent's coordinates,
    // in which the room and the controls are measured too.
    const Vec3 edge = anchor->Owner().LocalToWorld(Vec3(area.x + area.width, area.y + area.height / 2, 0));
    const Vec2 row(parent->Owner().WorldToLocal(edge));
    const Rect room = parent->Area();
    CollectControls(*parent, anchor->Owner().Parent());
    // The least height is the surroundings plus `ShortestList`, but no more than the natural size,
    // so a short list isn't stretched.
    const Place place = PlaceBeside(_controls, room, row, size, std::min(size.y, chrome + ShortestList));
    _listHeight->SetPreferredHeight(place.height - chrome);
    Layout::Flush();
    // The place is in the parent's coordinates, while the anchored position is counted from the
    // parent's centre.
    _rect->SetAnchoredPosition(place.at - room.Center());
    _placedIn = room;
    _placedAmong = _controls;
}

// Fills `_controls` with the rectangles to keep clear of, in the parent's coordinates. Hidden ones
// are left out, and so are those within the panel itself or within the effects column, beside
// which the panel is meant to stand.
void EffectInfoPanel::CollectControls(const UiRect& parent, const Object* column) {
    _controls.clear();
    const auto add = [&](const UiRect& rect) {
        if (!rect.Owner().IsActive() || rect.Owner().IsWithin(Owner()) || (column && rect.Owner().IsWithin(*column)))
            return;
        // The notification lines at their own place: they step aside from the panel where it stands.
        const Rect screen = NoticePlacement::HomeArea(rect.Owner(), rect.ScreenArea());
        const Vec2 low = parent.ScreenToLocal(screen.Min());
        const Vec2 high = parent.ScreenToLocal(screen.Max());
        // Sorting the converted corners keeps the width and height from being negative if the
        // conversion swaps them.
        const Rect box = Rect::FromMinMax(glm::min(low, high), glm::max(low, high));
        if (!box.IsEmpty()) _controls.push_back(box);
    };
    for (const Ref<HudCustomizable>& element : HudLayoutManager::Elements()) {
        if (const UiRect* rect = element ? element->Rect() : nullptr) add(*rect);
    }
    // The panels that stand with the column under the character's card, such as the tracked mission's.
    if (const Object* stack = column ? column->Parent() : nullptr) {
        for (const Object& panel : stack->Children()) {
            if (&panel == column) continue;
            if (const UiRect* rect = panel.Get<UiRect>()) add(*rect);
        }
    }
    if (const DownedUI* downed = DownedUI::Existing()) {
        for (const UiRect* rect : downed->ShownRects()) {
            if (rect) add(*rect);
        }
    }
}

EffectInfoPanel::Place EffectInfoPanel::PlaceBeside(const std::vector<Rect>& controls, const Rect& room, Vec2 row,
                                                    Vec2 size, float shortest) {
    // Beside the row, kept within the room.
    const auto beside = [&](float height) {
        // Starts a gap to the right of the row but moves left where the panel would come too near
        // the room's right edge.
        Vec2 at(std::min(row.x + Gap, room.Right() - size.x - Gap), row.y);
        // Shifts the panel up or down just enough to keep the gap at the bottom and top. At the
        // full height that the room allows, both limits meet at its middle.
        if (at.y < room.y + height / 2 + Gap) {
            at.y = room.y + height / 2 + Gap;
        } else if (at.y > room.Top() - height / 2 - Gap) {
            at.y = room.Top() - height / 2 - Gap;
        }
        return at;
    };
    // No taller than the room, and then shorter a step at a time until some place is clear.
    constexpr float kStep = 24;
    // The least height wins over the room, so in a very low room the panel may be taller than what
    // fits.
    const float tallest = std::max(std::min(size.y, room.height - 2 * Gap), shortest);
    // Each height is tried at all its places before a shorter one. From 100 with a least height of
    // 60 it tries 100, 76 and 60; the last step is cut short so that the least height itself gets
    // its turn.
    for (float height = tallest;; height = std::max(height - kStep, shortest)) {
        if (const auto at = ClearOf(controls, room, beside(height), {size.x, height})) {
            return {.at = *at, .height = height, .clear = true};
        }
        if (height <= shortest) break;
    }
    // Nothing was clear at any height, so the panel stands beside the row at its tallest and may
    // cover a control. `clear` tells the caller so.
    return {.at = beside(tallest), .height = tallest, .clear = false};
}

// Returns the wanted place if it is clear, else the cheapest clear one among those lined up with
// the controls, or nothing. With 10 controls there are 11 positions across and 21 up, so at most
// 231 places are considered.
std::optional<Vec2> EffectInfoPanel::ClearOf(const std::vector<Rect>& controls, const Rect& room, Vec2 at, Vec2 size) {
    const auto clear = [&](Vec2 p) { return StandsClear(controls, room, PanelAt(p, size)); };
    if (clear(at)) return at;
    // Where it may stand: beside the row or just past a control, above or below one, nearest the row first.
    const auto xs = [&](size_t i) { return i == 0 ? at.x : controls[i - 1].Right() + Gap; };
    // Index 0 keeps the row's height; after that each control has two, above and then below. So 1
    // and 2 are above and below the first control, and 3 is above the second.
    const auto ys = [&](size_t j) {
        if (j == 0) return at.y;
        const Rect& control = controls[(j - 1) / 2];
        return (j - 1) % 2 == 0 ? control.Top() + Gap + size.y / 2 : control.y - Gap - size.y / 2;
    };
    std::optional<Vec2> best;
    float bestCost = 0;
    for (size_t i = 0; i <= controls.size(); ++i) {
        const float x = xs(i);
        // Places further left than the wanted one would move the panel back towards the row, so
        // they are passed over.
        if (x < at.x) continue;
        for (size_t j = 0; j <= 2 * controls.size(); ++j) {
            const Vec2 p(x, ys(j));
            // Distance across plus distance up or down. The first needs no absolute value, as `x`
            // is at least `at.x` here.
            const float cost = (p.x - at.x) + std::abs(p.y - at.y);
            // The cost is compared first because `clear` goes through the controls. On equal costs
            // the earlier place stays.
            if ((!best || cost < bestCost) && clear(p)) {
                best = p;
                bestCost = cost;
            }
        }
    }
    return best;
}

// Texts ---------------------------------------------------------------------------------------------------------------

std::string EffectInfoPanel::GetTitle(const EffectRow& row, const ItemScriptblObjectsOnline* so) {
    // The item's name goes before the fixed title, whereas `BuildEffectText` puts the fixed
    // description before the item's figures. An effect known both ways therefore has the item's
    // name above the fixed text.
    if (so) return ItemNaming::GetDisplayName(so->itemInfo);
    const FixedEffect* fixed = FindFixed(row.EffectId);
    if (fixed && !fixed->titleKey.empty()) return L::T(fixed->titleKey);
    return row.EffectId;
}

std::string EffectInfoPanel::BuildEffectText(const std::string& effectId, const ItemScriptblObjectsOnline* so) {
    std::vector<std::string> lines;
    if (const FixedEffect* fixed = FindFixed(effectId)) {
        lines.push_back(L::T(fixed->descriptionKey));
    } else if (so) {
        lines = ItemEffectLines(so->itemInfo);
    }
    if (lines.empty()) lines.push_back(L::T("effects.info.no_details"));
    // Join puts the bullet between lines only, so the first gets its own here: two lines "a" and
    // "b" become "• a", a line break and "• b".
    return "• " + Join(lines, "\n• ");
}

std::string EffectInfoPanel::FormatDuration(int seconds) {
    return FormatClockSpan(seconds);
}

// At most two decimals, without trailing zeros: 12.5 gives "12.5", 3 gives "3" and 0.125 gives
// "0.13".
std::string EffectInfoPanel::Num(float v) {
    // Halves round away from zero.
    std::string text = fmt::format("{:.2f}", std::round(v * 100) / 100);
    while (text.ends_with('0')) text.pop_back();
    // The zeros are stripped while the point is still there to stop them, so 100 goes from
    // "100.00" to "100." and then "100", keeping its own zeros.
    if (text.ends_with('.')) text.pop_back();
    // A small negative such as -0.001 rounds to minus zero, and would otherwise be shown with its
    // sign.
    return text == "-0" ? "0" : text;
}

}  // namespace cinder
