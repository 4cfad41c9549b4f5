/*
 * Shows the journal's sections one at a time and keeps the page scaled to its room. Showing a
 * section goes through Open, which clears all the tabs and panels, marks and shows the chosen one,
 * then refreshes it if it is a catalogue. The name and title tables and the panel and button
 * arrays share one index, the value of Section. JournalSummaryView makes the first opening from
 * its late frame and rebuilds the catalogue on show when the language changes.
 */
#include "client/progression/summary/summary_ui.h"

#include <cmath>

#include "base/log.h"
#include "client/progression/summary/bestiary_ui.h"
#include "client/progression/summary/items_summary_ui.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// The order must match Section. Describe joins each name to a prefix, so index 1 gives the fields
// "panelMobs" and "buttonMobs"; a changed name here changes the name of both fields.
constexpr std::array<std::string_view, SummaryUi::kSectionCount> kNames{
    "Locations", "Mobs",      "Items",     "Battles",    "Clans",  "Groups",
    "Friends",   "Inventory", "Warehouse", "Ammunition", "Barter", "Rules"};
// Text keys under the same index: Open with Section::Items reads entry 2, "summary.section_items".
constexpr std::array<std::string_view, SummaryUi::kSectionCount> kTitles{
    "summary.section_locations", "summary.section_mobs",       "summary.section_items",   "summary.section_battles",
    "summary.section_clans",     "summary.section_groups",     "summary.section_friends", "summary.section_inventory",
    "summary.section_warehouse", "summary.section_ammunition", "summary.section_barter",  "summary.section_rules"};

// Allows a difference of one millionth of the larger magnitude, and never less than 1e-9, so that
// values around zero can still match. For 0.5 and 0.51 the limit is about 5.1e-7 and the gap 0.01,
// so they differ.
bool NearlyEqual(float a, float b) {
    return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-9f);
}

}  // namespace

void SummaryUi::Describe(TypeBuilder<SummaryUi>& type) {
    // The accessors capture the index by value, so each pair keeps its own slot after the loop has
    // moved on.
    for (size_t index = 0; index < kSectionCount; ++index) {
        type.Field(
            fmt::format("panel{}", kNames[index]), [index](const SummaryUi& self) { return self._panels[index]; },
            [index](SummaryUi& self, Ref<Object> panel) { self._panels[index] = std::move(panel); });
        type.Field(
            fmt::format("button{}", kNames[index]), [index](const SummaryUi& self) { return self._buttons[index]; },
            [index](SummaryUi& self, Ref<Object> button) { self._buttons[index] = std::move(button); });
    }
    type.Field("sectionTitleText", &SummaryUi::sectionTitleText);
    type.Field("bestiary", &SummaryUi::bestiary);
    type.Field("itemsSummary", &SummaryUi::itemsSummary);
    type.Method("PanelLocationsEn", &SummaryUi::PanelLocationsEn);
    type.Method("PanelMobsEn", &SummaryUi::PanelMobsEn);
    type.Method("PanelItemsEn", &SummaryUi::PanelItemsEn);
    type.Method("PanelBattlesEn", &SummaryUi::PanelBattlesEn);
    type.Method("PanelClansEn", &SummaryUi::PanelClansEn);
    type.Method("PanelGroupsEn", &SummaryUi::PanelGroupsEn);
    type.Method("PanelFriendsEn", &SummaryUi::PanelFriendsEn);
    type.Method("PanelInventoryEn", &SummaryUi::PanelInventoryEn);
    type.Method("PanelWarehouseEn", &SummaryUi::PanelWarehouseEn);
    type.Method("PanelAmmunitionEn", &SummaryUi::PanelAmmunitionEn);
    type.Method("PanelBarterEn", &SummaryUi::PanelBarterEn);
    type.Method("PanelRulesEn", &SummaryUi::PanelRulesEn);
    type.Method("PanelSvodcaEx", &SummaryUi::PanelSvodcaEx);
}

void SummaryUi::OnCreate() {
    // Read once, at creation; Open marks tabs with this stored colour, while PanelSvodcaEx asks
    // the palette for the plain one at each call.
    selectedTabColor = JournalPalette::Selected();
    ClaimInstance(Instance, *this);
}

void SummaryUi::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void SummaryUi::PanelSvodcaEx() {
    for (const Ref<Object>& button : _buttons) {
        // A tab that is unbound or has no Image is passed over, and the rest are still cleared.
        if (Image* image = button ? button->Get<Image>() : nullptr)
            UiTheme::ClearSelection(*image, JournalPalette::Button());
    }
    for (const Ref<Object>& panel : _panels) SetShown(panel, false);
}

void SummaryUi::SetSectionTitle(std::string_view title) {
    if (sectionTitleText) LocalizedText::Bind(*sectionTitleText, title);
}

void SummaryUi::Open(Section section) {
    const auto index = static_cast<size_t>(section);
    // Has to come before the marking and showing below: run after them, it would undo both. It
    // also makes opening the section already shown harmless, as that is hidden and shown again.
    PanelSvodcaEx();
    SetSectionTitle(kTitles[index]);
    if (Image* image = _buttons[index] ? _buttons[index]->Get<Image>() : nullptr)
        UiTheme::Select(*image, selectedTabColor);
    SetShown(_panels[index], true);
    // The panel is already visible at this point, so a catalogue that is not bound leaves it open
    // but unfilled, with a warning in the log.
    switch (section) {
        case Section::Mobs:
            if (!bestiary) return Log::Warning("[Summary] Поле bestiary не привязано — панель мобов не заполнится.");
            bestiary->Refresh();
            break;
        case Section::Items:
            // Tries to supply the catalogue before the check below, which therefore fails only
            // when the items panel itself is not bound.
            EnsureItemsSummary();
            if (!itemsSummary)
                return Log::Warning("[Summary] Поле itemsSummary не привязано — панель предметов не заполнится.");
            itemsSummary->Refresh();
            break;
        case Section::Inventory:
            if (MenuGameOnline* hud = MenuGameOnline::Instance.Get())
                hud->RefreshInventoryPreviewCombatPoseFromLocalPlayer();
            break;
        default: break;
    }
}

// Puts the items catalogue on its panel when none was bound. Once the reference is set, later
// calls return at once, so Open can call this each time.
void SummaryUi::EnsureItemsSummary() {
    Object* items = Panel(Section::Items);
    if (itemsSummary || !items) return;
    ItemsSummaryUI& found = items->GetOrAdd<ItemsSummaryUI>();
    found.SetPanel(*items);
    found.TryAutoBindFromPanel();
    // The creatures' loot slot serves as the card only if the automatic binding found no template;
    // a template of the catalogue's own wins.
    if (!found.CardTemplate() && bestiary && bestiary->LootSlotPrefab())
        found.SetCardTemplate(*bestiary->LootSlotPrefab());
    itemsSummary = found;
}

void JournalSummaryView::Describe(TypeBuilder<JournalSummaryView>& type) {
    type.Field("content", &JournalSummaryView::content);
    type.Field("summary", &JournalSummaryView::summary);
}

void JournalSummaryView::OnEnable() {
    Fit();
    UiTheme::RequestScan();
    Listen(LocalizationManager::OnLanguageChanged(), [this] { RefreshLanguage(); });
    // The creatures open once the page's controls have taken their colours, which would cover the tab's selection.
    _openPending = !_opened && summary;
}

// Both flags change before the panel opens, so this happens once. As _opened then stays true,
// showing the page again keeps the section the player left open.
void JournalSummaryView::OnLateFrame() {
    if (_openPending) {
        _openPending = false;
        _opened = true;
        summary->PanelMobsEn();
    }
    const UiRect* own = Owner().Get<UiRect>();
    // Compares with the size last fitted, so the scale is worked out again only when the page's
    // own size changes.
    if (own && own->Size() != _fittedFor) Fit();
}

void JournalSummaryView::Fit() {
    const UiRect* own = Owner().Get<UiRect>();
    if (!content || !own) return;
    _fittedFor = own->Size();
    const Vec2 size = content->Size();
    if (size.x <= 0 || size.y <= 0) return;
    // The smaller ratio keeps the proportions and lets both sides fit. A page of 800 by 600 with
    // content of 1600 by 1000 gives 0.5 and 0.6; 0.5 is taken and the content covers 800 by 500.
    const float scale = std::min(own->Width() / size.x, own->Height() / size.y);
    const float current = content->Owner().LocalScale().x;
    // A page with no width or height gives a scale of zero, and the content then keeps the scale
    // it had. A scale that is nearly the same is not written again.
    if (scale > 0 && !NearlyEqual(scale, current)) content->Owner().SetLocalScale(Vec3(scale));
}

void JournalSummaryView::RefreshLanguage() {
    if (!summary) return;
    // Open leaves one panel shown, so at most one catalogue is rebuilt. The hidden one is left
    // alone; Open calls its Refresh when it is next shown.
    if (const Object* mobs = summary->Panel(SummaryUi::Section::Mobs); mobs && mobs->IsActiveSelf()) {
        if (BestiaryUI* bestiary = summary->Bestiary()) bestiary->BuildNpcList();
    } else if (const Object* items = summary->Panel(SummaryUi::Section::Items); items && items->IsActiveSelf()) {
        if (ItemsSummaryUI* catalogue = summary->ItemsSummary()) catalogue->BuildItemList();
    }
}

}  // namespace cinder
