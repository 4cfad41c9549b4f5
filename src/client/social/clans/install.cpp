/*
 * Connects the clan features to the application: it registers their components, adds two startup
 * steps, supplies the names of the ranks and routes the server's clan messages to ClansUI. A route
 * hands its handler either the whole message or, through RouteText, just the text in its Info
 * field. The handlers then update the window.
 */
#include "client/social/clans/install.h"

#include "client/net/message_routes.h"
#include "client/shell/localization/catalog_names.h"
#include "client/shell/localization/language_tables.h"
#include "client/social/clans/clan_buffs_ui.h"
#include "client/social/clans/clan_name_clickable.h"
#include "client/social/clans/clan_roster_view.h"
#include "client/social/clans/clan_rules.h"
#include "client/social/clans/clan_teleport_ui.h"
#include "client/social/clans/clan_teleport_view.h"
#include "client/social/clans/clan_territory_ui.h"
#include "client/social/clans/clans_ui.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/catalogs/progression/clan_ranks.h"
#include "shared/protocol/messages/social/clan.h"

namespace cinder {
namespace {

/// A reply whose only field is a text, to a handler of that text.
template <class Reply>
void RouteText(void (ClansUI::*handler)(std::string_view)) {
    // The member pointer is captured by value, so the route stays usable after this function
    // returns. The handler gets a view of the reply's text and must copy whatever it wants to keep
    // after the call.
    Service<MessageRoutes>().To<Reply>(ClansUI::Instance,
                                       [handler](ClansUI& ui, const Reply& reply) { (ui.*handler)(reply.Info); });
}

}  // namespace

void InstallClans(Application& app) {
    app.RegisterComponents<ClansUI, ClanNameClickable, ClanBuffsUI, ClanTerritoryUI, ClanTeleportUI, ClanTeleportView,
                           ClanRosterView>();
    app.AddStartupStep(StartupPhase::AfterFirstScene, [] { ClanTerritoryUI::HookSceneLoads(); });
    app.AddStartupStep(StartupPhase::AfterFirstScene, [] { ClanTeleportUI::Bootstrap(); });
    // The server's answer to a change of rank gives the rank by its code, "Игрок Варя назначен: Officer", which the
    // player reads by the rank's name in his language.
    CatalogNames& names = Service<CatalogNames>();
    names.AddSource([](CatalogNames& names) {
        // The tables are looked up when the source runs, not when it is installed. If they are
        // absent, the source adds no names.
        auto* tables = FindService<LanguageTables>();
        if (!tables) return;
        // Each rank code is paired with its localization key, so a rank added to ClanRanks::All is
        // covered here without another line.
        for (const std::string_view code : ClanRanks::All)
            AddTextAsName(names, *tables, ClanRules::RankLocKey(code), code);
    });
    names.ValueNames("srv.clan_rank_given", "1");
    auto& routes = Service<MessageRoutes>();
    // In this form the message type comes from the handler's own parameter. Handlers that take a
    // plain text do not reveal it, which is why the RouteText lines name the reply type; a wrong
    // type there would still compile if it has a suitable Info.
    routes.To(ClansUI::Instance, &ClansUI::OnCreateClanResponse);
    routes.To(ClansUI::Instance, &ClansUI::OnDeleteClanResponse);
    RouteText<JoinClanResponse>(&ClansUI::OnJoinClanResponse);
    routes.To(ClansUI::Instance, &ClansUI::OnClanInfoResponse);
    routes.To(ClansUI::Instance, &ClansUI::OnLeaveClanResponse);
    RouteText<ClanDonationResponse>(&ClansUI::OnClanDonationResponse);
    RouteText<ClansListResponse>(&ClansUI::OnClansListResponse);
    RouteText<ClanMembersResponse>(&ClansUI::OnClanMembersResponse);
    RouteText<ClanDonationsListResponse>(&ClansUI::OnClanDonationsListResponse);
    RouteText<ClanExpListResponse>(&ClansUI::OnClanExpListResponse);
    RouteText<ClanRequestsResponse>(&ClansUI::OnClanRequestsResponse);
    routes.To(ClansUI::Instance, &ClansUI::OnClanRequestDecisionResponse);
    RouteText<ClanResearchResponse>(&ClansUI::OnClanResearchResponse);
    RouteText<ClanMissionListResponse>(&ClansUI::OnClanMissionListResponse);
    routes.To(ClansUI::Instance, &ClansUI::OnClanPrivilegeResponse);
    RouteText<ClanSkillUpResponse>(&ClansUI::OnClanSkillUpResponse);
    routes.To(ClansUI::Instance, &ClansUI::OnClanInviteResponse);
    routes.To(ClansUI::Instance, &ClansUI::OnClanInviteNotification);
    routes.To(ClansUI::Instance, &ClansUI::OnClanInviteDecisionResponse);
    routes.To(ClansUI::Instance, &ClansUI::OnClanKickResponse);
}

}  // namespace cinder
