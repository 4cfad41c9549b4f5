/*
 * Registers the rating components and connects seven leaderboard replies to the methods of the
 * live RatingUI that draw them. Each reply carries its board as one text, which is handed on
 * unparsed.
 */
#include "client/progression/rating/install.h"

#include "client/net/message_routes.h"
#include "client/progression/rating/rating_panel_title.h"
#include "client/progression/rating/rating_ui.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"

namespace cinder {
namespace {

/// Each board's reply reaches its handler while the tab exists.
template <class Reply>
void Route(void (RatingUI::*handler)(std::string_view)) {
    // The reply type must be named at the call, since it does not appear in the parameters. The
    // method pointer is captured by value, because the route outlives this call.
    Service<MessageRoutes>().To<Reply>(
        RatingUI::Instance, [handler](RatingUI& ui, const Reply& reply) { (ui.*handler)(reply.Information); });
}

}  // namespace

void InstallRating(Application& app) {
    app.RegisterComponents<RatingUI, RatingPanelTitle>();
    Route<GetLeaderReatingPlayerResponse>(&RatingUI::GetLeaderReitingPlayer_1);
    Route<GetLeaderReatingClanResponse>(&RatingUI::GetLeaderReitingClan_1);
    Route<GetLeaderReatingClanCaptureResponse>(&RatingUI::GetLeaderReitingClanCapture_1);
    Route<GetLeaderReatingPlayerOboronaResponse>(&RatingUI::GetLeaderReitingPlayerOborona_1);
    Route<GetLeaderReatingPlayerPowerResponse>(&RatingUI::GetLeaderReitingPlayerPower_1);
    // The PvP reply has no panel among the tabs; its handler draws into a separate list.
    Route<GetLeaderReatingPlayerPvpResponse>(&RatingUI::GetLeaderReitingSkirmish_1);
    Route<GetLeaderReatingPlayerRankResponse>(&RatingUI::GetLeaderReitingPlayerRank_1);
}

}  // namespace cinder
