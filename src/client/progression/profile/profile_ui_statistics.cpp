/*
 * Requests the shown player's statistics and lays them out as two lists of rows. `Statistica`
 * sends the request and switches the panels; the reply enters at `Statistica_1`, which parses and
 * keeps it, and `BindStatistics` builds the combat and activity entries from the fixed statistics
 * together with the counter map. `BindStats` reuses its rows from call to call and clones new ones
 * only when a list outgrows them.
 */
#include "base/json.h"
#include "client/economy/donations/donations_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/social_outlet.h"
#include "client/progression/battle_pass/battle_pass_ui.h"
#include "client/progression/profile/profile_entry_view.h"
#include "client/progression/profile/profile_stats.h"
#include "client/progression/profile/profile_ui.h"
#include "client/progression/profile/ui_information.h"
#include "client/shell/journal/journal_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/layout.h"
#include "shared/catalogs/progression/profile_pins.h"
#include "shared/protocol/messages/player/profile.h"

// The profile's statistics: the combat list and the activity list, one row a figure.

namespace cinder {

void ProfileUi::Statistica() {
    Service<SocialOutlet>().CloseAchievements();
    if (BattlePassUI* battlePass = BattlePassUI::Instance.Get()) battlePass->Close();
    // The panels switch only if the request went out; otherwise the information panel stays,
    // although the achievements and the battle pass have been closed by then.
    if (!UIInformation::RequestPlayerStats(ShownName())) return;
    SetShown(panel_statistic_glav, true);
    SetShown(panelProfileInformation, false);
}

void ProfileUi::Statistica_1(const std::string& info) {
    description_ex();
    Result<PlayerDataVoiti> document = FromJson<PlayerDataVoiti>(info);
    // A text that does not parse leaves the rows and the kept statistics as they were.
    if (!document) return;
    if (DonationsUi* shop = DonationsUi::Instance.Get())
        shop->OnStatisticsArrived(document->PlayerStatistics.value_or(PlayerStatistics{}));
    _shownStatistics = *std::move(document);
    // Reads the kept copy, since `document` has just been moved from.
    BindStatistics(*_shownStatistics);
}

void ProfileUi::BindStatistics(const PlayerDataVoiti& document) {
    const ProfileStats::Counters legacy =
        ProfileStats::LegacyValues(document.PlayerStatistics.value_or(PlayerStatistics{}));
    const ProfileStats::Counters counters = ProfileStats::BuildCounterMap(document.statCounters);
    BindStats(ProfileStats::BuildCombatSections(legacy, counters), combatTemplate.Get(), combatViews);
    BindStats(ProfileStats::BuildActivity(legacy, counters), activityTemplate.Get(), activityViews);
}

void ProfileUi::BindStats(const std::vector<StatEntry>& entries, ProfileEntryView* rowTemplate,
                          std::vector<Ref<ProfileEntryView>>& views) {
    if (!rowTemplate) return;
    Object* list = rowTemplate->Owner().Parent();
    const bool own = IsOwnProfileOpen();
    for (size_t index = 0; index < entries.size(); ++index) {
        // The pool grows by one clone at a time, placed beside the template. Five rows and seven
        // entries make two clones; five rows and three entries leave two rows to be switched off
        // below.
        if (index == views.size()) views.emplace_back(&rowTemplate->Owner().Clone(list).Require<ProfileEntryView>());
        ProfileEntryView& view = *views[index];
        const StatEntry& entry = entries[index];
        // An entry without a key is a section heading: it takes a row from the same pool but gets
        // no pin and no click.
        if (!entry.key) {
            view.BindSection(entry.title);
            continue;
        }
        std::string pin = ProfilePins::Stat(*entry.key);
        const bool marked = IsPinned(pin);
        ProfileEntryView::Click click;
        if (own) click = [this](const std::string& id, int64_t value) { SelectStat(id, value); };
        view.Bind(std::move(pin), entry.value, entry.title, ProfileStats::Number(entry.value), std::nullopt, marked,
                  std::move(click));
    }
    for (size_t index = entries.size(); index < views.size(); ++index) views[index]->Owner().SetActive(false);
    // The number of active rows may have changed the list's height, so the layout is settled
    // before the scroll position is set.
    Layout::Flush();
    if (ScrollView* scroll = list ? list->FindInParents<ScrollView>() : nullptr) {
        scroll->SetVerticalPosition(1);
        scroll->StopMovement();
    }
}

// The rows are switched off but stay in their lists, so the next `BindStats` can fill them again.
void ProfileUi::HideStatisticRows() {
    _shownStatistics.reset();
    for (auto* views : {&combatViews, &activityViews}) {
        for (const Ref<ProfileEntryView>& view : *views) {
            if (view) view->Owner().SetActive(false);
        }
    }
}

void ProfileUi::panel_bou_statistica() {
    SetShown(combatTabMark, true);
    SetShown(panel_statistic_1, true);
    SetShown(activityTabMark, false);
    SetShown(panel_statistic_2, false);
}

void ProfileUi::panel_issledovanie_statistica() {
    SetShown(combatTabMark, false);
    SetShown(panel_statistic_1, false);
    SetShown(activityTabMark, true);
    SetShown(panel_statistic_2, true);
}

}  // namespace cinder
