/*
 * Runs the friends panel: the player's clicks become requests to the server, and the answers come
 * back to handlers that rebuild rows or show a notice. The incoming, outgoing and blocked lists
 * share one container, so each answer marks its tab and clears what the previous list left there.
 * Invitations that arrive unasked are kept apart from those rows, as cards in two maps keyed by
 * the player's name. Rows and cards have separate counts but share one journal badge, which shows
 * whichever was written last.
 */
#include "client/social/friends/friends_ui.h"

#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/progression_outlet.h"
#include "client/progression/profile/profile_ui.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "client/social/friends/friend_lists.h"
#include "client/social/groups/groups_ui.h"
#include "client/social/groups/invite_buttons.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

void OpenProfileOf(const std::string& name) {
    Service<ProgressionOutlet>().FetchPlayerInfo(name);
}

void ShowInformation(const NoticeText& text) {
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->PanelYvedJournalEn(text);
}

void HideLoading() {
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->HideLoading();
}

void ShowLoading() {
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->ShowLoading();
}

// The function is handed over to LocalizedText and may run after the caller has returned, so
// callers capture their values by copy.
void Caption(Label* label, std::function<std::string()> make) {
    if (label) LocalizedText::Show(*label, std::move(make));
}

}  // namespace

// The registered names are strings apart from the C++ identifiers: renaming a member leaves its
// string as it was, and a changed string is a changed name for whatever looks the member up by it.
void FriendsUI::Describe(TypeBuilder<FriendsUI>& type) {
    type.Field("add_frends_input", &FriendsUI::add_frends_input);
    type.Field("text_frends_oglavlenie", &FriendsUI::text_frends_oglavlenie);
    type.Field("friendRowTemplate", &FriendsUI::friendRowTemplate);
    type.Field("buttonParent1", &FriendsUI::buttonParent1);
    type.Field("incomingRowTemplate", &FriendsUI::incomingRowTemplate);
    type.Field("outgoingRowTemplate", &FriendsUI::outgoingRowTemplate);
    type.Field("blockedRowTemplate", &FriendsUI::blockedRowTemplate);
    type.Field("buttonParent", &FriendsUI::buttonParent);
    type.Field("text_zaivki", &FriendsUI::text_zaivki);
    type.Field("friendsEmpty", &FriendsUI::friendsEmpty);
    type.Field("incomingTab", &FriendsUI::incomingTab);
    type.Field("outgoingTab", &FriendsUI::outgoingTab);
    type.Field("blockedTab", &FriendsUI::blockedTab);
    type.Field("panelInviteTemplate", &FriendsUI::panelInviteTemplate);
    type.Field("buttonParentMassageFriend", &FriendsUI::buttonParentMassageFriend);
    type.Field("dynamicInviteTemplate", &FriendsUI::dynamicInviteTemplate);
    type.Field("buttonDinamickParentMassageFriend", &FriendsUI::buttonDinamickParentMassageFriend);
    type.Method("FriendRequestList", &FriendsUI::FriendRequestList);
    type.Method("friends_outgoing_requests", &FriendsUI::friends_outgoing_requests);
    type.Method("BlockedList", &FriendsUI::BlockedList);
    type.Method("add_friends", &FriendsUI::add_friends);
    type.Method("add_friends_panel", &FriendsUI::add_friends_panel);
    type.Method("panel_delete_friend", &FriendsUI::panel_delete_friend);
    type.Method("CloseDeletion", &FriendsUI::CloseDeletion);
}

void FriendsUI::OnCreate() {
    // An instance that cannot claim the singleton stops here and leaves the templates as they are.
    if (!ClaimInstance(Instance, *this)) return;
    // The templates serve only to be cloned, so they are hidden; MakeRow and
    // CreateFriendInviteButton switch each clone on themselves.
    for (const Ref<Object>& each : {friendRowTemplate, incomingRowTemplate, outgoingRowTemplate, blockedRowTemplate,
                                    panelInviteTemplate, dynamicInviteTemplate}) {
        SetShown(each, false);
    }
}

void FriendsUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

// The name on the profile, or an empty text when there is no profile. Adding from the profile and
// removing a friend both take their player from here.
std::string FriendsUI::ProfileName() {
    const ProfileUi* profile = ProfileUi::Instance.Get();
    return profile ? profile->ShownName() : std::string();
}

// Sets the number instead of adding to it. Lists and row decisions write incomingRequestCount,
// invitation cards write _pendingFriendInviteCount, so the order of calls decides which one stays.
void FriendsUI::SetFriendBadge(int32_t count) {
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->SetFriendNotificationCount(count);
}

// Templates and the texts for empty lists may sit in the same container as the rows; they are
// passed over, since later lists need them again.
void FriendsUI::ClearRows(Object* parent) const {
    if (!parent) return;
    // Counting down keeps the indexes still to be visited valid, even if a destroyed child leaves
    // its parent at once.
    for (int i = parent->ChildCount() - 1; i >= 0; --i) {
        Object& row = parent->Child(i);
        if (&row == friendRowTemplate.Get() || &row == incomingRowTemplate.Get() || &row == outgoingRowTemplate.Get() ||
            &row == blockedRowTemplate.Get() || &row == text_zaivki.Get() || &row == friendsEmpty.Get())
            continue;
        row.Destroy();
    }
}

// Gives null when the template or the parent is not set, so callers must check the result before
// they wire its buttons. A click on the row itself opens that player's profile.
Object* FriendsUI::MakeRow(Object* rowTemplate, Object* parent, const std::string& text, const std::string& name) {
    if (!rowTemplate || !parent) return nullptr;
    Object& row = rowTemplate->Clone(parent);
    row.SetName("Friend_" + name);
    row.SetActive(true);
    if (Label* label = FirstTextOf(row)) label->SetText(text);
    if (auto* button = row.Get<Button>()) button->OnClick.Subscribe(*this, [name] { OpenProfileOf(name); });
    return &row;
}

// The three request lists share this one text, so the key is bound anew each time, and a list with
// rows hides the text again.
void FriendsUI::ShowNoFriendRequests(std::string_view key) {
    if (!text_zaivki) return;
    text_zaivki->SetActive(true);
    if (Label* label = text_zaivki->Get<Label>()) LocalizedText::Bind(*label, key);
}

// Lists

void FriendsUI::FriendList() {
    // Without a connection nothing is sent, and the rows already shown stay until a later answer
    // replaces them.
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendFriendList();
}

// The text "Ann;Bob" makes two rows and a count of 2. The phrase kNoFriends makes no rows, so the
// count is 0 and friendsEmpty shows.
void FriendsUI::FriendList_1(const std::string& info) {
    ClearRows(buttonParent1.Get());
    const std::vector<FriendEntry> friends = FriendLists::Friends(info);
    for (const FriendEntry& entry : friends) {
        // The note is the server's word for whether he is online, said in the language that the game speaks now.
        const auto text = [entry] {
            return FriendLists::FriendRowText({.name = entry.name, .note = L::Srv(entry.note)});
        };
        // The row is filled once by calling text(), then the function itself goes to the label; it
        // holds its own copy of the entry because it outlives this loop.
        Object* row = MakeRow(friendRowTemplate.Get(), buttonParent1.Get(), text(), entry.name);
        if (row) Caption(FirstTextOf(*row), text);
    }
    // An empty list counts 0, rather than keeping the count of an earlier one.
    const int32_t count = static_cast<int32_t>(friends.size());
    Caption(text_frends_oglavlenie.Get(), [count] { return L::T("friends.count", count); });
    // An empty list says how it fills, where it stood bare beside the requests' own words for none.
    SetShown(friendsEmpty, count == 0);
    HideLoading();
}

void FriendsUI::FriendRequestList() {
    // Set before the connection is checked: once another tab is chosen, block and unblock answers
    // no longer reload the blocked list, which would replace the rows of this one.
    _blockedTabActive = false;
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendFriendIncomingList();
}

// The table points at the Ref fields, so a tab that is not set is found by Get and skipped. At
// most one tab is drawn as selected, as each list appears once.
void FriendsUI::MarkRequestTab(RequestList shown) {
    const std::pair<const Ref<Image>*, RequestList> tabs[] = {{&incomingTab, RequestList::Incoming},
                                                              {&outgoingTab, RequestList::Outgoing},
                                                              {&blockedTab, RequestList::Blocked}};
    for (const auto& [tab, list] : tabs) {
        if (Image* image = tab->Get()) {
            UiTheme::SetSelected(*image, list == shown, JournalPalette::Selected(), JournalPalette::Button());
        }
    }
}

void FriendsUI::FriendRequestList_1(const std::string& info) {
    // Counts the rows made, not the names received: "Ann;Bob" gives 2, but 0 when the row template
    // is missing.
    incomingRequestCount = 0;
    MarkRequestTab(RequestList::Incoming);
    ClearRows(buttonParent.Get());
    const std::vector<std::string> names = FriendLists::Names(info, FriendLists::kNoIncoming);
    if (names.empty()) {
        ShowNoFriendRequests("friends.no_incoming_requests");
    } else {
        for (const std::string& name : names) {
            Object* row = MakeRow(incomingRowTemplate.Get(), buttonParent.Get(), name, name);
            if (!row) continue;
            // The handler keeps a Ref to the row and tests it at the click, because a newer list
            // may have destroyed the row by then; in that case nothing is sent.
            if (Button* accept = FindChildButton(*row, InviteButtonNames::Accept))
                accept->OnClick.Subscribe(*this, [this, name, row = Ref<Object>(*row)] {
                    if (row) AcceptFriend(name, *row);
                });
            if (Button* reject = FindChildButton(*row, InviteButtonNames::Reject))
                reject->OnClick.Subscribe(*this, [this, name, row = Ref<Object>(*row)] {
                    if (row) RejectFriend(name, *row);
                });
            ++incomingRequestCount;
        }
        SetShown(text_zaivki, false);
    }
    // Set with the answer, not with the request, so it tells what the shared container really
    // holds. friend_invite_en relies on it to decide whether a new request belongs on screen.
    _incomingTabShown = true;
    SetFriendBadge(incomingRequestCount);
}

void FriendsUI::AcceptFriend(const std::string& name, Object& row) {
    DecideFriend(name, row, true);
}

void FriendsUI::RejectFriend(const std::string& name, Object& row) {
    DecideFriend(name, row, false);
}

// Without a connection the row stays and can be clicked again. RemoveFriendInviteByName writes the
// count of cards to the badge, so the count of rows must be written after it: of 3 listed
// requests, one decision leaves 2 on the badge.
void FriendsUI::DecideFriend(const std::string& name, Object& row, bool accept) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    client->SendFriendDecision(name, accept);
    RemoveFriendInviteByName(name);
    row.Destroy();
    UpdateIncomingFriendRequestsAfterDecision();
}

void FriendsUI::UpdateIncomingFriendRequestsAfterDecision() {
    // The count is lowered here without waiting for a new list, and stops at 0.
    if (incomingRequestCount > 0) --incomingRequestCount;
    SetFriendBadge(incomingRequestCount);
}

void FriendsUI::friends_outgoing_requests() {
    _blockedTabActive = false;
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendFriendOutgoingList();
}

void FriendsUI::friends_outgoing_requests_1(const std::string& info) {
    // With this cleared, an invitation that arrives now does not fetch the incoming list over
    // these rows.
    _incomingTabShown = false;
    MarkRequestTab(RequestList::Outgoing);
    ClearRows(buttonParent.Get());
    const std::vector<std::string> names = FriendLists::Names(info, FriendLists::kNoOutgoing);
    // Returns before the end of the method, where the text for an empty list is hidden.
    if (names.empty()) return ShowNoFriendRequests("friends.no_outgoing_requests");
    for (const std::string& name : names) {
        Object* row = MakeRow(outgoingRowTemplate.Get(), buttonParent.Get(), name, name);
        if (!row) continue;
        if (Button* withdraw = FindChildButton(*row, InviteButtonNames::Withdraw)) {
            withdraw->OnClick.Subscribe(*this, [this, name, row = Ref<Object>(*row)] {
                TcpGameClient* client = TcpGameClient::Connected();
                if (!client || !row) return;
                // Withdrawing one's own request sends the same message as rejecting another's: a
                // decision of false for that name.
                client->SendFriendDecision(name, false);
                RemoveFriendInviteByName(name);
                row->Destroy();
                // An outgoing row is not part of the incoming count, which stays as it was; it is
                // written again because RemoveFriendInviteByName has just put the count of cards
                // on the badge.
                SetFriendBadge(incomingRequestCount);
            });
        }
    }
    SetShown(text_zaivki, false);
}

void FriendsUI::BlockedList() {
    // Marks the blocked list as the chosen one, so that later block and unblock answers fetch it
    // again.
    _blockedTabActive = true;
    if (TcpGameClient* client = TcpGameClient::Connected()) client->RequestBlockList();
}

void FriendsUI::OnBlockListResponse(const BlockListResponseMsg& msg) {
    _incomingTabShown = false;
    MarkRequestTab(RequestList::Blocked);
    ClearRows(buttonParent.Get());
    // Decides between rows and the text for an empty list by the rows really made: "Ann" and a
    // blank name give 1, while a missing template gives 0 and shows the text.
    int made = 0;
    for (const std::string& raw : msg.PlayerNames) {
        if (IsBlank(raw) || !blockedRowTemplate) continue;
        const std::string name = Trim(raw);
        Object* row = MakeRow(blockedRowTemplate.Get(), buttonParent.Get(), name, name);
        if (!row) continue;
        ++made;
        if (Button* unblock = FindChildButton(*row, InviteButtonNames::Unblock)) {
            unblock->OnClick.Subscribe(*this, [this, name, row = Ref<Object>(*row)] {
                if (row) UnblockFromList(name, *row);
            });
        }
    }
    if (made > 0) {
        SetShown(text_zaivki, false);
    } else {
        ShowNoFriendRequests("friends.blocked_empty");
    }
}

// The row goes as soon as the request is sent; a successful answer then reloads the whole list
// through OnUnblockPlayerResponse, if the blocked list is still chosen.
void FriendsUI::UnblockFromList(const std::string& name, Object& row) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    client->SendUnblockPlayer(name);
    row.Destroy();
}

void FriendsUI::OnBlockPlayerResponse(const BlockPlayerResponseMsg& msg) {
    // Only success changes the list, and it is fetched only while chosen, since its answer takes
    // over the shared container and its tab.
    if (msg.Code == "blocked_success" && _blockedTabActive) BlockedList();
}

void FriendsUI::OnUnblockPlayerResponse(const UnblockPlayerResponseMsg& msg) {
    if (msg.Code == "unblocked_success" && _blockedTabActive) BlockedList();
}

// Adding and removing

void FriendsUI::add_friends() {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    // Kept for add_friends_1, which needs the name for the notice, for removing the invitation and
    // for refreshing the profile. It is set after the connection check, so a click while offline
    // does not replace the name of an earlier request.
    _lastAddedName = add_frends_input ? add_frends_input->Text() : std::string();
    client->SendAddFriend(_lastAddedName);
}

void FriendsUI::add_friends_panel() {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    // Shown only once a connection is certain, because it is the server's answer that hides it
    // again.
    ShowLoading();
    _lastAddedName = ProfileName();
    client->SendAddFriend(_lastAddedName);
}

// Works out a key from the answer and words the notice by it. An answer that fits no key is logged
// and shown as it came, and ends the method there: no list or profile is refreshed.
void FriendsUI::add_friends_1(const std::string& info) {
    HideLoading();
    Log::Info("[FriendsUI] add_friends_1 raw='{}'", info);
    const std::string_view key = FriendLists::AddResultKey(info);
    if (key.empty()) {
        Log::Warning("[FriendsUI] add_friends_1 неизвестный ответ сервера: '{}'", info);
        return ShowInformation(NoticeText::FromServer(info));
    }
    // The answer names the player whom the add asked for, typed or from the profile.
    if (key == "friends.user_not_exist" || key == "friends.request_sent" || key == "friends.added") {
        ShowInformation(NoticeText::Of(key, _lastAddedName));
    } else {
        // The remaining keys, for an existing friendship or request and for a full list, are
        // worded without a name.
        ShowInformation(NoticeText::Of(key));
    }
    if (key == "friends.added") {
        // His own invitation, which the friendship answers, goes; and he shows at once in the list that is open, as
        // one taken from an invitation does.
        RemoveFriendInviteByName(_lastAddedName);
        if (buttonParent1 && buttonParent1->IsActive()) FriendList();
    }
    // A friendship may have begun at once, as with one who had asked himself: his open profile asks the server again
    // what it offers.
    const ProfileUi* profile = ProfileUi::Instance.Get();
    // The player may have turned to another profile before the answer came, so the shown name must
    // still be the one asked for. The blank test keeps an empty name from matching a profile that
    // shows none.
    if (key != "friends.user_not_exist" && profile && profile->IsInformationShown() && !IsBlank(_lastAddedName) &&
        profile->ShownName() == _lastAddedName)
        ProfileUi::FetchPlayerInfo(_lastAddedName);
}

// The question keeps its own copy of the name, so its wording does not follow a later change of
// the profile. As yesCloses is false, delete_friends closes the box itself, and only when
// connected; a yes while offline leaves the question open.
void FriendsUI::panel_delete_friend() {
    ConfirmationBox::Ask(
        *this,
        {.text = [name = ProfileName()] { return L::T("friends.confirm_remove", name); },
         .isDangerous = true,
         .yesCloses = false},
        [this] { delete_friends(); }, [this] { panel_delet_friend_ex(); });
}

void FriendsUI::panel_delet_friend_ex() {
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->ButtonPanelFriendEn();
}

void FriendsUI::CloseDeletion() {
    ConfirmationBox::CloseFor(*this);
}

void FriendsUI::delete_friends() {
    TcpGameClient* client = TcpGameClient::Connected();
    // Returning before anything changes keeps the question open and avoids a loading display that
    // no answer would end.
    if (!client) return;
    CloseDeletion();
    ShowLoading();
    client->SendDeleteFriend(ProfileName());
}

void FriendsUI::delete_friends_1(const std::string& info) {
    // Comes before the test of the answer, so that a refusal ends the loading display too.
    HideLoading();
    // Success is this exact text; with any other, the row, the profile and the question stay as
    // they are.
    if (info != "Запись о дружбе между успешно удалена") return;
    CloseDeletion();
    // The success text names nobody, so this relies on the profile still showing the player who
    // was removed.
    const std::string name = ProfileName();
    ShowInformation(NoticeText::Of("friends.removed", name));
    if (Object* parent = buttonParent1.Get()) {
        for (const Object& row : parent->Children()) {
            // Hidden children, such as the template, are passed over, since they stand for no
            // friend.
            const Label* label = row.IsActiveSelf() ? FirstTextOf(row) : nullptr;
            if (!label) continue;
            // Matches the two forms that FriendRowText makes, so both must change together. For
            // "Ann" it finds "Ann" and "Ann  (online)" but not "Anna", because two spaces and the
            // parenthesis must follow the name.
            if (label->Text() == name || label->Text().starts_with(name + "  (")) {
                const_cast<Object&>(row).Destroy();
                // The loop must end here, as destroying a row may change the very children being
                // walked.
                break;
            }
        }
    }
    if (ProfileUi* profile = ProfileUi::Instance.Get()) profile->ShowFriendship(false);
}

// Invitations

void FriendsUI::OnFriendInviteNotification(const FriendInviteNotification& notification) {
    friend_invite_en(notification.friendName);
}

// Shows an invitation once for each name, as a notice and, where the panel has its own place for
// it, as a second card there.
void FriendsUI::friend_invite_en(const std::string& name) {
    Log::Info("[FriendsUI] friend_invite_en name='{}'", name);
    // A recorded card counts only while its object exists; an entry whose object has gone does not
    // stop a new card, which then takes its place in the map.
    const auto shown = [&](const std::map<std::string, Ref<Object>>& cards) {
        const auto found = cards.find(name);
        return found != cards.end() && found->second;
    };
    if (shown(_activeDynamicFriendInvites) || shown(_activePanelFriendInvites)) {
        Log::Info("[FriendsUI] friend_invite_en: уже показано для '{}'", name);
        return;
    }
    // A request that arrives while the incoming list is open shows in it at once.
    if (_incomingTabShown && buttonParent && buttonParent->IsActive()) FriendRequestList();
    const GroupsUi* groups = GroupsUi::Instance.Get();
    // Template and container fall back separately to those of the groups panel; if neither source
    // has one, it stays null and CreateFriendInviteButton logs that and makes nothing.
    Object* rowTemplate = dynamicInviteTemplate ? dynamicInviteTemplate.Get()
                          : groups              ? groups->buttonDinamickPrefabMassageGroop.Get()
                                                : nullptr;
    Object* container = buttonDinamickParentMassageFriend ? buttonDinamickParentMassageFriend.Get()
                        : groups                          ? groups->buttonDinamickParentMassage.Get()
                                                          : nullptr;
    Log::Info("[FriendsUI] friend_invite_en: шаблон={}, контейнер={}", rowTemplate ? rowTemplate->Name() : "NULL",
              container ? container->Name() : "NULL");
    bool made = false;
    if (Object* notice = CreateFriendInviteButton(rowTemplate, container, name)) {
        _activeDynamicFriendInvites[name] = *notice;
        made = true;
    }
    // When both cards would land in the same container this one is left out, or the invitation
    // would stand there twice.
    if (panelInviteTemplate && buttonParentMassageFriend && buttonParentMassageFriend.Get() != container) {
        if (Object* row = CreateFriendInviteButton(panelInviteTemplate.Get(), buttonParentMassageFriend.Get(), name)) {
            _activePanelFriendInvites[name] = *row;
            made = true;
        }
    }
    if (!made) return;
    // Counts invitations, not cards: a first name with both a notice and a panel card raises the
    // count from 0 to 1. RemoveFriendInviteByName lowers it in the same way.
    ++_pendingFriendInviteCount;
    Log::Info("[FriendsUI] friend_invite_en: уведомление создано, ожидает {}", _pendingFriendInviteCount);
    SetFriendBadge(_pendingFriendInviteCount);
}

Object* FriendsUI::CreateFriendInviteButton(Object* rowTemplate, Object* container, const std::string& name) {
    if (!rowTemplate || !container) {
        Log::Warning("[FriendsUI] Шаблон {} или контейнер {} не задан — кнопка не создана",
                     rowTemplate ? rowTemplate->Name() : "NULL", container ? container->Name() : "NULL");
        return nullptr;
    }
    Object& row = rowTemplate->Clone(container);
    row.SetName("FriendInvite_" + name);
    row.SetActive(true);
    if (Label* label = FirstTextOf(row))
        LocalizedText::Show(*label, [name] { return L::T("friends.request_incoming", name); });
    Button* accept = FindChildButton(row, InviteButtonNames::Accept);
    Button* reject = FindChildButton(row, InviteButtonNames::Reject);
    if (accept) {
        // Handlers already on the button are dropped first, so a click gives only the answer for
        // this name.
        accept->OnClick.Clear();
        accept->OnClick.Subscribe(*this, [this, name] {
            RemoveFriendInviteByName(name);
            RespondToFriendInvite(name, true);
        });
    }
    if (reject) {
        reject->OnClick.Clear();
        reject->OnClick.Subscribe(*this, [this, name] {
            RemoveFriendInviteByName(name);
            RespondToFriendInvite(name, false);
        });
    }
    // The card as a whole can be pressed only when it has neither an accept nor a reject button;
    // with either one, the answer is left to that button.
    if (auto* own = row.Get<Button>()) own->SetInteractable(!accept && !reject);
    return &row;
}

void FriendsUI::RespondToFriendInvite(const std::string& name, bool accept) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    client->SendFriendDecision(name, accept);
    // The card buttons have already removed the name, so after their click this finds no entry and
    // just writes the badge again.
    RemoveFriendInviteByName(name);
}

// Takes the name out of both maps and destroys whatever cards still exist. It may be called for a
// name without cards, as the row decisions do; then only the badge is written.
void FriendsUI::RemoveFriendInviteByName(const std::string& name) {
    bool recorded = false;
    for (auto* cards : {&_activeDynamicFriendInvites, &_activePanelFriendInvites}) {
        const auto found = cards->find(name);
        if (found == cards->end()) continue;
        if (found->second) found->second->Destroy();
        cards->erase(found);
        recorded = true;
    }
    // Lowered once for a name, however many cards it had: with 2 pending, removing a name with two
    // cards leaves 1, and a repeated call changes nothing.
    if (recorded && _pendingFriendInviteCount > 0) --_pendingFriendInviteCount;
    SetFriendBadge(_pendingFriendInviteCount);
}

// Shows the server's text to the player as it came; an empty text is only logged.
void FriendsUI::SendFriendRequestResponse(const std::string& info) {
    if (info.empty()) return Log::Info("Нет новых запросов в друзья");
    Log::Info("[FriendsUI] {}", info);
    ShowInformation(NoticeText::FromServer(info));
}

void FriendsUI::OnFriendDecisionResponse(const FriendDecisionResponse& msg) {
    SendFriendRequestResponse(msg.info);
    // Cards already removed by the click are not counted again here; any still standing for that
    // name go now.
    if (!IsBlank(msg.friendName)) RemoveFriendInviteByName(msg.friendName);
    // A friendship taken from an invitation shows at once in the list that is open.
    if (msg.accept && buttonParent1 && buttonParent1->IsActive()) FriendList();
    ProfileUi* profile = ProfileUi::Instance.Get();
    // The rest concerns only a profile that shows this very player.
    if (!profile || profile->ShownName() != msg.friendName) return;
    // An acceptance shows on the profile at once, ahead of the fetched data. A refusal leaves the
    // shown friendship alone and only asks the server again, if the information is open.
    if (msg.accept) profile->ShowFriendship(true);
    if (profile->IsInformationShown()) ProfileUi::FetchPlayerInfo(msg.friendName);
}

}  // namespace cinder
