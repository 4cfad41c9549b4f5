/*
 * Shows the reputation window and keeps its rows in step with the region catalog and the client's
 * reputation data. OpenView finds or creates the single view, shows it with the values already at
 * hand and then requests a snapshot. While the view listens, a change of reputation or language
 * runs Refresh again. Rows are cloned from a template as needed and hidden when surplus, and
 * closing only deactivates the view.
 */
#include "client/progression/reputation/reputation_ui.h"

#include <string>

#include "base/log.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/progression/reputation/reputation_client.h"
#include "client/progression/reputation/reputation_row_ui.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/progression/reputation_catalog.h"

namespace cinder {
namespace {

/// The kills of a day that count for reputation.
constexpr int32_t kKillsCountedPerDay = 400;
/// Room kept round the window when the screen is too small for it, and the least it is scaled to.
constexpr float kFitMargin = 40;
constexpr float kFitSmallest = 0.01f;

}  // namespace

void ReputationUI::Describe(TypeBuilder<ReputationUI>& type) {
    type.Field("window", &ReputationUI::window);
    type.Field("closeButton", &ReputationUI::closeButton);
    type.Field("reputationScroll", &ReputationUI::reputationScroll);
    type.Field("rowTemplate", &ReputationUI::rowTemplate);
    type.Field("hint", &ReputationUI::hint);
    type.Field("empty", &ReputationUI::empty);
    type.Method("Close", &ReputationUI::Close);
}

void ReputationUI::OnCreate() {
    Instance = *this;
    if (Button* close = closeButton.Get()) close->OnClick.Subscribe(*this, [this] { Close(); });
    // The template serves only as the source of clones, so it is hidden lest it show as a row
    // without data.
    if (rowTemplate) rowTemplate->Owner().SetActive(false);
}

void ReputationUI::OnEnable() {
    Instance = *this;
    Listen(ReputationClient::Changed(), [this] { Refresh(); });
    Listen(LocalizationManager::OnLanguageChanged(), [this] { Refresh(); });
    // Catches up with whatever changed before the two subscriptions above were made.
    Refresh();
    Fit();
}

void ReputationUI::OnLateFrame() {
    // Fitting again on each late frame lets an open window follow a change of the screen's size.
    Fit();
}

void ReputationUI::Fit() {
    if (window) fitCache.FitInto(Owner(), *window, {.inset = kFitMargin, .minimum = kFitSmallest});
}

void ReputationUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

// Covers the parts that Refresh uses without further checks. The scroll view is tested before its
// Content is asked for, so the order of the terms matters.
bool ReputationUI::IsConfigured() const {
    return window && closeButton && reputationScroll && reputationScroll->Content() && rowTemplate && hint && empty;
}

bool ReputationUI::IsShown() const {
    return IsActiveAndEnabled() && window && window->IsActive();
}

void ReputationUI::OpenView(bool onlyHere) {
    // A closed view is inactive, so the search has to include inactive objects; otherwise a second
    // view would be created beside it.
    if (!Instance) Instance = Scenes::FindComponent<ReputationUI>(Include::Inactive);
    if (!Instance) Instance = UiPrefabLibrary::Create<ReputationUI>(ResourcePath);
    ReputationUI* view = Instance.Get();
    if (!view || !view->IsConfigured()) {
        Log::Warning("[Reputation] Не назначен UI/ReputationPanel на Canvas.");
        return;
    }
    auto& social = Service<SocialOutlet>();
    social.CloseEmotePanel();
    Service<MissionsOutlet>().CloseMissionBoard();
    // Set before the view is activated, because OnEnable runs Refresh, which reads this filter.
    view->currentCampOnly = onlyHere;
    view->Owner().SetActive(true);
    view->window->SetActive(true);
    view->Owner().SetAsLastSibling();
    // A view that was already open gets no new OnEnable, so the changed filter needs this call.
    view->Refresh();
    if (ScrollView* scroll = view->reputationScroll.Get()) {
        // Stopped first, so that movement left from earlier scrolling can't carry the list off the
        // position set next.
        scroll->StopMovement();
        scroll->SetVerticalPosition(1);
    }
    ReputationClient::RequestSnapshot();
}

void ReputationUI::Close() {
    Owner().SetActive(false);
}

void ReputationUI::Refresh() {
    if (!IsConfigured()) return;
    hint->SetText(L::T("reputation.how_to", kKillsCountedPerDay));
    const ReputationCatalog::Region* here = ReputationCatalog::ForScene(Scenes::Active().BuildIndex());
    Object& content = reputationScroll->Content()->Owner();
    size_t bound = 0;
    for (const ReputationCatalog::Region& region : ReputationCatalog::Regions()) {
        // Regions are compared by address, so the loop must take them by reference: a copy would
        // never equal here. When the scene has no region, here is null, nothing matches and the
        // camp view shows its empty text.
        if (currentCampOnly && &region != here) continue;
        if (bound == _rows.size()) {
            Object& copy = rowTemplate->Owner().Clone(&content);
            _rows.emplace_back(copy.Require<ReputationRowUI>());
        }
        ReputationRowUI& row = *_rows[bound++];
        row.Owner().SetName("Region_" + std::to_string(region.Id));
        row.Bind(region, &region == here);
        row.Owner().SetActive(true);
    }
    // Surplus rows are kept for reuse. If five rows exist and the camp view binds one, rows 1 to 4
    // are hidden here, and the full list later takes them up again without cloning.
    for (size_t i = bound; i < _rows.size(); ++i) {
        if (ReputationRowUI* row = _rows[i].Get()) row->Owner().SetActive(false);
    }
    empty->SetText(bound > 0 ? std::string() : L::T("reputation.no_camp"));
    empty->Owner().SetActive(bound == 0);
    UiTheme::RequestScan();
}

}  // namespace cinder
