// Invitations into a group that other players send: a card in the HUD's quick area and one in the group tab, with the
// journal's group badge counting those still open.

#include "base/parse.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/social/groups/groups_ui.h"
#include "client/social/groups/invite_buttons.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// A key can outlive its card: CleanupInviteButtons empties the reference but leaves the entry.
// Finding the key is therefore not enough, and the reference itself is tested too.
bool Exists(const std::map<std::string, Ref<Object>>& cards, const std::string& key) {
    const auto found = cards.find(key);
    return found != cards.end() && found->second;
}

/// Destroys the card under the key, if it still exists, and forgets the key.
bool DropCard(std::map<std::string, Ref<Object>>& cards, const std::string& key) {
    const auto found = cards.find(key);
    if (found == cards.end()) return false;
    // Read before the erase, which ends the iterator. The result tells whether a card was still
    // there, not whether the key was known.
    const bool existed = static_cast<bool>(found->second);
    if (existed) found->second->Destroy();
    cards.erase(found);
    return existed;
}

}  // namespace

// One inviter and one group give one key whatever the spaces around them: "Anna " and "42" make
// "Anna|42". Two inviters into the same group make two keys, and so two invitations.
std::string GroupsUi::BuildGroupInviteKey(std::string_view inviterName, std::string_view groupId) {
    return Trim(inviterName) + "|" + Trim(groupId);
}

// Cuts at the last bar, so a bar within the name does no harm: "An|na|42" gives "42". A key
// without a bar, or with nothing after it, gives an empty string.
std::string GroupsUi::ExtractGroupIdFromInviteKey(std::string_view inviteKey) {
    const size_t bar = inviteKey.rfind('|');
    if (bar == std::string_view::npos || bar + 1 == inviteKey.size()) return {};
    return std::string(inviteKey.substr(bar + 1));
}

bool GroupsUi::ShowsInvite(const std::string& inviteKey) const {
    return Exists(activeDynamicGroupInvites, inviteKey) || Exists(activePanelGroupInvites, inviteKey);
}

void GroupsUi::ButtonOnInviteGroope_2(const std::string& namePlayer, const std::string& idGroops) {
    massage_en_groop(namePlayer, idGroops);
}

void GroupsUi::massage_en_groop(const std::string& namePlayer, const std::string& groupId) {
    const std::string key = BuildGroupInviteKey(namePlayer, groupId);
    // A repeated invitation changes nothing while one of its cards shows. Once both are gone, the
    // same key gets new cards, even if an emptied entry is still in the maps.
    if (ShowsInvite(key)) return;
    Object* dynamic = CreateInviteButton(buttonDinamickPrefabMassageGroop.Get(), buttonDinamickParentMassage.Get(),
                                         namePlayer, groupId, key, false);
    // Each card is made only if its prefab and its parent are set, so one may be missing. Both go
    // under the same key, which lets them be counted as one invitation and dropped together.
    if (dynamic) activeDynamicGroupInvites[key] = *dynamic;
    Object* panel =
        CreateInviteButton(buttonPrefabMassageGroop.Get(), buttonParentMassage.Get(), namePlayer, groupId, key, true);
    if (panel) activePanelGroupInvites[key] = *panel;
    if (!dynamic && !panel) return;
    RecountInvites();
}

Object* GroupsUi::CreateInviteButton(Object* invitePrefab, Object* inviteParent, const std::string& namePlayer,
                                     const std::string& groupId, const std::string& inviteKey,
                                     [[maybe_unused]] bool isPanelInvite) {
    if (!invitePrefab || !inviteParent) return nullptr;
    Object& card = invitePrefab->Clone(inviteParent);
    card.SetName("GroupInvite_" + Trim(namePlayer));
    // Shown before the text is looked up, since FirstActiveTextOf passes over hidden labels.
    card.SetActive(true);
    if (Label* text = FirstActiveTextOf(card))
        LocalizedText::Show(*text, [namePlayer] { return L::T("groups.invite_button", namePlayer); });
    Button* root = card.Get<Button>();
    Button* accept = FindInviteButton(&card, InviteButtonNames::Accept);
    Button* reject = FindInviteButton(&card, InviteButtonNames::Reject);
    if (accept) {
        accept->OnClick.Clear();
        // The handlers hold their own copies of the key and the group, because the parameters are
        // references that end with this call. Accepting takes the card away at once, without
        // waiting for the reply that goGroop_1 handles.
        accept->OnClick.Subscribe(*this, [this, inviteKey, groupId] {
            RemoveInviteByKey(inviteKey, groupId);
            goGroop(groupId);
        });
    }
    if (reject) {
        reject->OnClick.Clear();
        reject->OnClick.Subscribe(*this, [this, inviteKey, groupId] { RemoveInviteByKey(inviteKey, groupId); });
    }
    if (!root) return &card;
    // The card as a whole can be pressed only if it has neither an accept nor a reject button.
    root->SetInteractable(!accept && !reject);
    // Ties the card to its group by number, so that CleanupInviteButtons can find it without the
    // key: "42" is kept as 42, and text that is no number as 0. A card without a button on its
    // root returned above and is found by its key alone.
    if (!buttonMethods.contains(root)) buttonMethods[root] = ParseInt(Trim(groupId)).value_or(0);
    return &card;
}

// Sends nothing without a connection. An id that does not parse is sent as 0.
void GroupsUi::goGroop(const std::string& groupIdNew) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    client->Send(JoinGroupRequest{.newGroupId = ParseInt(Trim(groupIdNew)).value_or(0)});
}

// The two drops take this invitation's own cards. The cleanups then go by group, so cards from
// other inviters into the same group leave as well. The count comes last, when the maps have
// settled.
void GroupsUi::RemoveInviteByKey(const std::string& inviteKey, const std::string& groupId) {
    DropCard(activeDynamicGroupInvites, inviteKey);
    DropCard(activePanelGroupInvites, inviteKey);
    CleanupInviteButtons(buttonDinamickParentMassage.Get(), groupId);
    CleanupInviteButtons(buttonParentMassage.Get(), groupId);
    SetShown(panel_info_massage, false);
    RecountInvites();
}

void GroupsUi::massage_exite(const std::string& groupId) {
    // The keys are collected first, because DropCard erases from the map that this loop walks.
    // They come from the HUD's cards only; a card that stands in the tab alone is left to the
    // cleanup by group below.
    std::vector<std::string> keys;
    for (const auto& [key, card] : activeDynamicGroupInvites) {
        if (ExtractGroupIdFromInviteKey(key) == groupId) keys.push_back(key);
    }
    for (const std::string& key : keys) DropCard(activeDynamicGroupInvites, key);
    for (const std::string& key : keys) DropCard(activePanelGroupInvites, key);
    CleanupInviteButtons(buttonDinamickParentMassage.Get(), groupId);
    CleanupInviteButtons(buttonParentMassage.Get(), groupId);
    SetShown(panel_info_massage, false);
    RecountInvites();
}

// The badge counts the invitations that still show a card. Counting down once for each dismissal would drop it twice
// for an accepted invitation (the card's press and the join reply) and only once for a group's several inviters.
void GroupsUi::RecountInvites() {
    int32_t open = 0;
    for (const auto& [key, card] : activeDynamicGroupInvites) {
        if (card) ++open;
    }
    // Adds only those invitations whose HUD card is gone or was never made. With "Anna|42" in both
    // maps and "Boris|42" in the tab alone, the count is 2, not 3.
    for (const auto& [key, card] : activePanelGroupInvites) {
        if (card && !Exists(activeDynamicGroupInvites, key)) ++open;
    }
    pendingGroupInviteCount = open;
    SetBadge();
}

void GroupsUi::CleanupInviteButtons(Object* inviteParent, const std::string& groupId) {
    if (!inviteParent) return;
    // Runs from the last child to the first, so that destroying one does not shift those still to
    // be visited.
    for (int i = inviteParent->ChildCount() - 1; i >= 0; --i) {
        Object& child = inviteParent->Child(i);
        const Button* button = child.Get<Button>();
        const auto found = button ? buttonMethods.find(button) : buttonMethods.end();
        // The ids are compared as text, so 42 matches "42" but not "042". Children whose root
        // button is not registered stay untouched.
        if (found == buttonMethods.end() || std::to_string(found->second) != groupId) continue;
        buttonMethods.erase(found);
        // A card that goes with its group is gone from the maps too, though its key is kept.
        for (auto* cards : {&activeDynamicGroupInvites, &activePanelGroupInvites}) {
            for (auto& [key, card] : *cards) {
                // Emptied while the child still exists, so the comparison is with a live object.
                // The entry itself stays; Exists and RecountInvites pass over it.
                if (card == &child) card = nullptr;
            }
        }
        child.Destroy();
    }
}

void GroupsUi::goGroop_1(const std::string& groupId, const std::string& info) {
    // The outcome is known only by the server's exact wording, so these strings must match it
    // letter for letter. Any other text shows no notice and leaves the cards alone. On success the
    // group's state is asked for again, since the player now has members to show.
    if (info == "Вы успешно вступили в группу") {
        buttonGroupToogle();
        ShowGroupInfo(NoticeText::FromServer(info));
        massage_exite(groupId);
    } else if (info == "Группа не существует" || info == "В группе уже максимальное количество человек") {
        ShowGroupInfo(NoticeText::FromServer(info));
        massage_exite(groupId);
    }
}

}  // namespace cinder
