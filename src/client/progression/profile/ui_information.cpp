/*
 * Sends the profile's three requests through one guarded helper and passes the replies on to
 * `ProfileUi`. The requests are static and need no instance, while the reply handlers are called
 * on the component. A reply that finds no profile window is dropped, not kept for later; a
 * notification does not depend on that window.
 */
#include "client/progression/profile/ui_information.h"

#include <string>

#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/progression/profile/profile_ui.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "shared/protocol/messages/player/profile.h"

namespace cinder {
namespace {

// A template because each request is a message type of its own. `text` serves only the test for
// emptiness, as the request already holds its own copy. The result lets a caller such as
// `ProfileUi::Statistica` leave its panels alone when nothing was sent.
template <class Request>
bool SendIfConnected(std::string_view text, Request request) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client || text.empty()) return false;
    client->Send(request);
    return true;
}

}  // namespace

void UIInformation::OnCreate() {
    ClaimInstance(Instance, *this);
}

void UIInformation::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

bool UIInformation::RequestPlayerInfo(std::string_view playerName) {
    return SendIfConnected(playerName, PlayerInfoRequest{.playerName = std::string(playerName)});
}

bool UIInformation::RequestPlayerStats(std::string_view playerName) {
    return SendIfConnected(playerName, PlayerStatsRequest{.playerName = std::string(playerName)});
}

bool UIInformation::UpdateProfileDescription(std::string_view description) {
    return SendIfConnected(description, PlayerDescriptionUpdate{.description = std::string(description)});
}

void UIInformation::OnPlayerInfoReceived(const PlayerInfoResponse& response) {
    if (ProfileUi* profile = ProfileUi::Instance.Get())
        profile->FetchPlayerInfo_1(response.information, response.canInviteToGroup, response.canKickFromGroup);
}

void UIInformation::OnPlayerStatsReceived(const PlayerStatsResponse& response) {
    if (ProfileUi* profile = ProfileUi::Instance.Get()) profile->Statistica_1(response.information);
}

void UIInformation::OnDescriptionUpdateReceived(const PlayerDescriptionResponse& response) {
    if (ProfileUi* profile = ProfileUi::Instance.Get()) profile->description_new_1(response.info);
}

void UIInformation::OnNotificationReceived(const PlayerNotification& response) {
    Service<NotificationOutlet>().YvedCanvasPanelEn(NoticeText::FromServer(response.info));
}

}  // namespace cinder
