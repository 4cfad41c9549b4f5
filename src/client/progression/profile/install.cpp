#include "client/progression/profile/install.h"

#include "client/net/message_routes.h"
#include "client/outlets/notification_outlet.h"
#include "client/progression/profile/player_context_menu_ui.h"
#include "client/progression/profile/profile_entry_view.h"
#include "client/progression/profile/profile_ui.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/player/profile.h"
#include "shared/protocol/messages/social/chat.h"

namespace cinder {

void InstallProfile(Application& app) {
    app.RegisterComponents<ProfileUi, ProfileEntryView, PlayerContextMenuUI>();
    auto& routes = Service<MessageRoutes>();
    routes.To(ProfileUi::Instance, &ProfileUi::OnPlayerInfo);
    routes.To(ProfileUi::Instance, &ProfileUi::OnStatistics);
    routes.To(ProfileUi::Instance, &ProfileUi::OnDescription);
    routes.To(ProfileUi::Instance, &ProfileUi::OnProfilePinResponse);
    // After the notice that the connection shows, and before the friends window.
    routes.To(ProfileUi::Instance, &ProfileUi::OnBlockPlayerResponse);
    routes.To(ProfileUi::Instance, &ProfileUi::OnUnblockPlayerResponse);
    routes.Add<PlayerNotification>([](const PlayerNotification& notice) {
        Service<NotificationOutlet>().YvedCanvasPanelEn(NoticeText::FromServer(notice.info));
    });
}

}  // namespace cinder
