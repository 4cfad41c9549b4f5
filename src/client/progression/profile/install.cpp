/*
 * Registers the profile's components and sends the server's messages to them. Player info,
 * statistics and description replies go to `UIInformation`, each with a fallback that unpacks the
 * reply and hands it to `ProfileUi`. Replies about pins, blocking and unblocking go to `ProfileUi`
 * directly.
 */
#include "client/progression/profile/install.h"

#include "client/net/message_routes.h"
#include "client/progression/profile/player_context_menu_ui.h"
#include "client/progression/profile/profile_entry_view.h"
#include "client/progression/profile/profile_ui.h"
#include "client/progression/profile/ui_information.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/player/profile.h"
#include "shared/protocol/messages/social/chat.h"

namespace cinder {

void InstallProfile(Application& app) {
    app.RegisterComponents<ProfileUi, ProfileEntryView, PlayerContextMenuUI, UIInformation>();
    auto& routes = Service<MessageRoutes>();
    // The relay takes the profile's replies and the server's notifications; without it they go straight on.
    routes.To(UIInformation::Instance, &UIInformation::OnPlayerInfoReceived);
    routes.To(UIInformation::Instance, &UIInformation::OnPlayerStatsReceived);
    routes.To(UIInformation::Instance, &UIInformation::OnDescriptionUpdateReceived);
    // A notification gets no fallback here, unlike the three replies above.
    routes.To(UIInformation::Instance, &UIInformation::OnNotificationReceived);
    routes.AddFallback<PlayerInfoResponse>([](const PlayerInfoResponse& reply) {
        // Looked up anew for each reply, since the profile may not exist at that moment; the reply
        // is then dropped.
        if (ProfileUi* profile = ProfileUi::Instance.Get())
            profile->FetchPlayerInfo_1(reply.information, reply.canInviteToGroup, reply.canKickFromGroup);
    });
    routes.AddFallback<PlayerStatsResponse>([](const PlayerStatsResponse& reply) {
        if (ProfileUi* profile = ProfileUi::Instance.Get()) profile->Statistica_1(reply.information);
    });
    routes.AddFallback<PlayerDescriptionResponse>([](const PlayerDescriptionResponse& reply) {
        if (ProfileUi* profile = ProfileUi::Instance.Get()) profile->description_new_1(reply.info);
    });
    routes.To(ProfileUi::Instance, &ProfileUi::OnProfilePinResponse);
    // After the notice that the connection shows, and before the friends window.
    routes.To(ProfileUi::Instance, &ProfileUi::OnBlockPlayerResponse);
    routes.To(ProfileUi::Instance, &ProfileUi::OnUnblockPlayerResponse);
}

}  // namespace cinder
