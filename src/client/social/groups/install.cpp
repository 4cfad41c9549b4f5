/*
 * Registers the components of the group windows and routes the server's group messages to the
 * group window. Most routes unpack a reply and hand over only the fields that the window's method
 * takes, while the state and the two sharing replies go over whole.
 */
#include "client/social/groups/install.h"

#include <string>

#include "client/net/message_routes.h"
#include "client/social/groups/groop_contener.h"
#include "client/social/groups/group_hud_ui.h"
#include "client/social/groups/groups_ui.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/social/group.h"

namespace cinder {

// Takes the message routes from the services, so those must be provided before this runs.
void InstallGroups(Application& app) {
    app.RegisterComponents<GroupsUi, GroopContener, GroupHudUI, GroupMemberHudEntry>();
    auto& routes = Service<MessageRoutes>();
    // Without the window, the voice's own fallback takes the members.
    routes.To(GroupsUi::Instance, &GroupsUi::OnGroupState);
    routes.To<InviteToGroupResponse>(
        GroupsUi::Instance, [](GroupsUi& window, const auto& reply) { window.ButtonOnInviteGroope_1(reply.info); });
    // The number becomes text here, because the window builds its invitation keys from text: group
    // 42 arrives as "42". The join reply below is converted in the same way, which is what lets it
    // find the cards of its group.
    routes.To<GroupInviteNotification>(GroupsUi::Instance, [](GroupsUi& window, const auto& invite) {
        window.ButtonOnInviteGroope_2(invite.inviterName, std::to_string(invite.groupId));
    });
    routes.To<JoinGroupResponse>(GroupsUi::Instance, [](GroupsUi& window, const auto& reply) {
        window.goGroop_1(std::to_string(reply.groupId), reply.info);
    });
    routes.To<KickGroupPlayerResponse>(
        GroupsUi::Instance, [](GroupsUi& window, const auto& reply) { window.KickGroupPlayer_1(reply.info); });
    // The reply to the one who kicks and the broadcast end in the same method, so it must suit
    // both.
    routes.To<KickGroupBroadcast>(GroupsUi::Instance,
                                  [](GroupsUi& window, const auto& reply) { window.KickGroupPlayer_1(reply.info); });
    routes.To<LeaveSelfResponse>(GroupsUi::Instance,
                                 [](GroupsUi& window, const auto& reply) { window.LeaveGroup_1(reply.info); });
    // LeaveGroup_2 only forwards to LeaveGroup_1, so one's own leaving and that of others are
    // handled alike.
    routes.To<LeaveOthersNotification>(GroupsUi::Instance,
                                       [](GroupsUi& window, const auto& reply) { window.LeaveGroup_2(reply.info); });
    routes.To<ChangeLeaderResponse>(
        GroupsUi::Instance, [](GroupsUi& window, const auto& reply) { window.ChangeGroupLeader_1(reply.info); });
    routes.To(GroupsUi::Instance, &GroupsUi::OnSetGroupExpModeResponse);
    routes.To(GroupsUi::Instance, &GroupsUi::OnSetGroupLootModeResponse);
}

}  // namespace cinder
