// The counts of the player's placed builds against their limits, and the clearing of all of them.

#include "client/building/mode/grid_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

// Shows how many builds the player has placed and asks the server to clear them. A refresh
// subscribes to the counts message, shows the last answer kept in _placedBuildCounts, or a loading
// text before the first one, and then sends a new request. The answer replaces the kept one and is
// drawn by RenderPlacedBuildInfo. Opening the panel and clearing the builds both run this refresh,
// after they have left template editing and closed the templates panel.
void GridUi::RefreshPlacedBuildInfo() {
    if (!textInformatsiya) return;
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) {
        LocalizedText::Bind(*textInformatsiya, "common.no_connection");
        return;
    }
    EnsureBuildCountsSubscription(*client);
    if (_placedBuildCounts) {
        RenderPlacedBuildInfo();
    } else {
        LocalizedText::Bind(*textInformatsiya, "common.loading");
    }
    client->SendPlacedBuildCountsRequest();
}

// Every connected refresh comes through here, so the flag keeps the handler from being subscribed
// again each time.
void GridUi::EnsureBuildCountsSubscription(TcpGameClient& client) {
    if (_subscribedToBuildCounts) return;
    client.OnPlacedBuildCounts.Subscribe(*this, &GridUi::OnPlacedBuildCountsReceived);
    _subscribedToBuildCounts = true;
}

void GridUi::OnPlacedBuildCountsReceived(const PlacedBuildCountsResponseMsg& counts) {
    _placedBuildCounts = counts;
    RenderPlacedBuildInfo();
}

void GridUi::RenderPlacedBuildInfo() {
    if (!textInformatsiya || !_placedBuildCounts) return;
    // The callback owns a copy of the counts, so it never reads the field, which a newer answer
    // overwrites.
    LocalizedText::Show(*textInformatsiya, [counts = *_placedBuildCounts] { return CountsText(counts); });
}

std::string GridUi::CountsText(const PlacedBuildCountsResponseMsg& counts) {
    // A limit below 1 counts as none sent: 0 gives 8, while 3 stays 3. Recyclers and workbenches
    // ignore it and show their fixed limits.
    const int limit = counts.maxPerCategory < 1 ? DefaultPerCategoryLimit : counts.maxPerCategory;
    const struct {
        std::string_view key;
        int32_t count;
        int limit;
    } lines[] = {
        {"build.count_fences", counts.fences, limit},
        {"build.count_turrets", counts.turrets, limit},
        {"build.count_medcenters", counts.medicalCenters, limit},
        {"build.count_bonfires", counts.bonfires, limit},
        {"build.count_storages", counts.storages, limit},
        {"build.count_recyclers", counts.recyclers, RecyclerWorldLimit},
        {"build.count_workbenches", counts.workbenches, WorkbenchWorldLimit},
    };
    std::string text;
    for (const auto& line : lines) {
        if (!text.empty()) text += '\n';
        text += L::T(line.key, line.count, line.limit);
    }
    return text;
}

void GridUi::OpenInformationPanel() {
    if (_editingTemplateDraft) ExitTemplateEditMode();
    CloseTemplatesPanel();
    RefreshPlacedBuildInfo();
    SetShown(panelInformatsiya.Get(), true);
}

void GridUi::CloseInformationPanel() {
    SetShown(panelInformatsiya.Get(), false);
}

void GridUi::RefreshPlacedBuildInfoButtonVisibility() {
    const bool home = IsInsideHomeScene();
    // The wanted state is !home, so an active state equal to home is the wrong one; SetActive runs
    // only then.
    if (buttonInformatsiya && buttonInformatsiya->IsActiveSelf() == home) buttonInformatsiya->SetActive(!home);
    // The panel closes along with its button when the player gets home.
    if (home && panelInformatsiya && panelInformatsiya->IsActiveSelf()) panelInformatsiya->SetActive(false);
}

void GridUi::ClearAllOwnedPlacedObjects() {
    if (_editingTemplateDraft) ExitTemplateEditMode();
    CloseTemplatesPanel();
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return Service<NotificationOutlet>().Say("common.no_connection");
    client->SendClearOwnedBuildsRequest();
    // The counts are requested after the clear request has gone out. Until the answer comes, the
    // panel still shows the old numbers.
    RefreshPlacedBuildInfo();
    Service<NotificationOutlet>().Say("build.clear_bound_sent");
}

}  // namespace cinder
