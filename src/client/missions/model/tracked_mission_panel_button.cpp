/*
 * Opens the journal on whatever the HUD's tracked panel stands for: an active collect target
 * first, otherwise the tracked mission. The missions model and the journal are both reached
 * through their shared instances, and a click does nothing while either is absent. A mission's
 * catalog category is translated into a journal slug, which picks the list before the mission
 * itself is shown.
 */
#include "client/missions/model/tracked_mission_panel_button.h"

#include <optional>

#include "base/text.h"
#include "client/economy/collect/collect_tracking.h"
#include "client/missions/model/missions_ui.h"
#include "client/shell/journal/journal_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void TrackedMissionPanelButton::Describe(TypeBuilder<TrackedMissionPanelButton>& type) {
    type.Method("OpenTrackedMissionInJournal", &TrackedMissionPanelButton::OpenTrackedMissionInJournal);
}

// Names are compared exactly, case included, after trimming; only the "Seasonal:" prefix ignores
// case. Blank and unrecognized names both end up in "company".
std::string TrackedMissionPanelButton::GetUiCategory(std::string_view missionCategory) {
    if (IsBlank(missionCategory)) return "company";
    const std::string_view category = TrimView(missionCategory);
    if (category == "Clan" || category == "ClanDaily" || category == "ClanWeekly") return "clan";
    if (category == "Side") return "side";
    if (category == "Daily") return "daily";
    if (category == "Weekly") return "weekly";
    if (category == "SeasonalNewYear") return "event";
    return StartsWithIgnoreCase(category, "Seasonal:") ? "event" : "company";
}

void TrackedMissionPanelButton::OpenTrackedMissionInJournal() {
    MissionsUI* missions = MissionsUI::Instance.Get();
    JournalUI* journal = JournalUI::Instance.Get();
    if (!missions || !journal) return;
    const auto openTab = [journal] {
        if (!journal->IsOpen()) journal->ButtonJournalEn();
        journal->ButtonPanelMissionEn();
    };
    if (const ItemAsset target = CollectTracking::GetActiveItem()) {
        openTab();
        missions->ShowCollectTrackingInfo(target.get());
        return;
    }
    const int32_t id = missions->ActiveMissionId();
    // The definition is resolved before the tab opens, so a click with nothing tracked leaves the
    // journal as it was.
    const Mission* def = id >= 1 ? missions->GetMissionDef(id) : nullptr;
    if (!def) return;
    openTab();
    // Done with its reward waiting, it is listed among the rewards to claim, and its own category lists it no more.
    const std::string category = GetUiCategory(def->missionCategory);
    // A "Side" mission with mission_end 1 and mission_nagrada 0 opens "done"; a "Daily" one in the
    // same state stays in "daily".
    const std::optional<MissionState> state = missions->TryGetState(id);
    const bool claimable = state && state->mission_end == 1 && state->mission_nagrada == 0;
    missions->SetCategory(claimable && category != "daily" && category != "weekly" ? "done" : category);
    missions->vizyal_mission(id);
}

}  // namespace cinder
