/*
 * Registers the friends window as a component and routes ten kinds of server message to it through
 * the shared MessageRoutes service. For five replies a lambda unpacks the info text and passes
 * just that to the window; the other five messages go whole to a method of the window.
 */
#include "client/social/friends/install.h"

#include "client/net/message_routes.h"
#include "client/social/friends/friends_ui.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/social/chat.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"

namespace cinder {

void InstallFriends(Application& app) {
    app.RegisterComponents<FriendsUI>();
    auto& routes = Service<MessageRoutes>();
    routes.To<FriendListResponse>(FriendsUI::Instance,
                                  [](FriendsUI& window, const auto& reply) { window.FriendList_1(reply.info); });
    routes.To<FriendIncomingListResponse>(
        FriendsUI::Instance, [](FriendsUI& window, const auto& reply) { window.FriendRequestList_1(reply.info); });
    routes.To<FriendOutgoingListResponse>(FriendsUI::Instance, [](FriendsUI& window, const auto& reply) {
        window.friends_outgoing_requests_1(reply.info);
    });
    // No message type is named here, because the route takes it from the method's parameter.
    // Changing that parameter therefore changes which message is routed.
    routes.To(FriendsUI::Instance, &FriendsUI::OnFriendDecisionResponse);
    routes.To<AddFriendResponse>(FriendsUI::Instance,
                                 [](FriendsUI& window, const auto& reply) { window.add_friends_1(reply.info); });
    routes.To<DeleteFriendResponse>(FriendsUI::Instance,
                                    [](FriendsUI& window, const auto& reply) { window.delete_friends_1(reply.info); });
    routes.To(FriendsUI::Instance, &FriendsUI::OnFriendInviteNotification);
    // After the profile's own routes of the two answers.
    routes.To(FriendsUI::Instance, &FriendsUI::OnBlockPlayerResponse);
    routes.To(FriendsUI::Instance, &FriendsUI::OnUnblockPlayerResponse);
    // This handler needs the whole message, so the method is bound directly without a lambda.
    routes.To(FriendsUI::Instance, &FriendsUI::OnBlockListResponse);
}

}  // namespace cinder
