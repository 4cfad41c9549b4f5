#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/social/chat.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"

namespace cinder {

class Image;
class InputField;
class Label;

/// The journal's friends tab: the friends, the incoming and outgoing requests, the block list, adding a friend by name
/// or from the profile, removing one after a question, and the notices of players who ask to be friends. The server
/// keeps everything and answers in sentences that the window words anew.
class FriendsUI final : public Component {
public:
    static inline Ref<FriendsUI> Instance;

    static void Describe(TypeBuilder<FriendsUI>& type);

    // Lists.
    void FriendList();
    void FriendList_1(const std::string& info);
    void FriendRequestList();
    void FriendRequestList_1(const std::string& info);
    void friends_outgoing_requests();
    void friends_outgoing_requests_1(const std::string& info);
    void BlockedList();
    void OnBlockListResponse(const BlockListResponseMsg& msg);
    void OnBlockPlayerResponse(const BlockPlayerResponseMsg& msg);
    void OnUnblockPlayerResponse(const UnblockPlayerResponseMsg& msg);

    // Adding and removing.
    void add_friends();
    void add_friends_panel();
    void add_friends_1(const std::string& info);
    void panel_delete_friend();
    void panel_delet_friend_ex();
    void delete_friends();
    void delete_friends_1(const std::string& info);
    /// Hides the removal question.
    void CloseDeletion();

    // Invitations.
    void OnFriendInviteNotification(const FriendInviteNotification& notification);
    void friend_invite_en(const std::string& name);
    void friend_invite_close(const std::string& name) { RemoveFriendInviteByName(name); }
    void RemoveFriendInviteByName(const std::string& name);
    void RespondToFriendInvite(const std::string& name, bool accept);
    void OnFriendDecisionResponse(const FriendDecisionResponse& msg);

    int32_t IncomingRequestCount() const { return incomingRequestCount; }
    int32_t PendingFriendInviteCount() const { return _pendingFriendInviteCount; }

    // The authored window.
    Ref<InputField> add_frends_input;
    Ref<Label> text_frends_oglavlenie;
    Ref<Object> friendRowTemplate;
    Ref<Object> buttonParent1;
    Ref<Object> incomingRowTemplate;
    Ref<Object> outgoingRowTemplate;
    Ref<Object> blockedRowTemplate;
    Ref<Object> buttonParent;
    Ref<Object> text_zaivki;
    /// What the friends' list says while it holds nobody.
    Ref<Object> friendsEmpty;
    /// The tabs of the request area: the one whose list is shown is marked.
    Ref<Image> incomingTab;
    Ref<Image> outgoingTab;
    Ref<Image> blockedTab;
    Ref<Object> panelInviteTemplate;
    Ref<Object> buttonParentMassageFriend;
    Ref<Object> dynamicInviteTemplate;
    Ref<Object> buttonDinamickParentMassageFriend;

private:
    enum class RequestList { Incoming, Outgoing, Blocked };
    void MarkRequestTab(RequestList shown);

    void OnCreate() override;
    void OnDestroy() override;

    Object* MakeRow(Object* rowTemplate, Object* parent, const std::string& text, const std::string& name);
    void ClearRows(Object* parent) const;
    void ShowNoFriendRequests(std::string_view key);
    void AcceptFriend(const std::string& name, Object& row);
    void RejectFriend(const std::string& name, Object& row);
    void DecideFriend(const std::string& name, Object& row, bool accept);
    void UpdateIncomingFriendRequestsAfterDecision();
    void UnblockFromList(const std::string& name, Object& row);
    void SendFriendRequestResponse(const std::string& info);
    void SetFriendBadge(int32_t count);
    Object* CreateFriendInviteButton(Object* rowTemplate, Object* container, const std::string& name);
    static std::string ProfileName();

    int32_t incomingRequestCount = 0;
    bool _blockedTabActive = false;
    /// The request area shows the incoming list, which a new request joins at once.
    bool _incomingTabShown = false;
    std::map<std::string, Ref<Object>> _activeDynamicFriendInvites;
    std::map<std::string, Ref<Object>> _activePanelFriendInvites;
    int32_t _pendingFriendInviteCount = 0;
    /// The name that the last add asked for, which its answer names.
    std::string _lastAddedName;
};

}  // namespace cinder
