// The personal tab of the chat: the contacts, one conversation at a time and the two-press delete.

#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "client/social/chat/chat_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// The row's own label wins, and only then are its children searched. Inactive ones count, because
// a cloned contact row gets its text before it is switched on. Null when the row has no label at
// all.
Label* FirstText(const Object& row) {
    if (auto* label = row.Get<Label>()) return label;
    return row.FindInChildren<Label>(Include::Inactive);
}

}  // namespace

// The first request for a partner creates an empty list with room for the lines kept, so the
// reference is valid even for a stranger. Handlers that need to write call this first and then
// take the same entry from the map.
const std::vector<PmLine>& ChatUI::MessagesWith(const std::string& partner) {
    auto [place, made] = _pmMessagesByPartner.try_emplace(partner);
    if (made) place->second.reserve(kChatLinesKept);
    return place->second;
}

void ChatUI::SelectPersonalChat() {
    isPersonalTab = true;
    SetShown(panelContacts, true);
    RefreshChannelLabel();
    RefreshChannelButtons();
    RebuildVisiblePm();
    if (_currentPmPartner) {
        // The conversation chosen earlier comes back into view with the tab, so its count drops to
        // zero. With no partner chosen nothing has been read and the counts stay.
        _unreadByPmPartner[*_currentPmPartner] = 0;
        RefreshUnreadBadges();
    }
    if (TcpGameClient* client = TcpGameClient::Connected()) client->RequestPrivateChatConversations();
}

// Redraws from the stored lines alone and asks the server for nothing. Without a partner the list
// ends up empty and the hint takes its place.
void ChatUI::RebuildVisiblePm() {
    Object* root = GetMessageRoot();
    if (!root) return;
    ClearVisibleLines(*root);
    SetShown(pmHint, !_currentPmPartner);
    if (!_currentPmPartner) return;
    for (const PmLine& line : MessagesWith(*_currentPmPartner)) AddVisualLine(line.Name, line.Text, line.TimeMs, true);
    RequestChatScrollRefresh(true);
}

void ChatUI::OpenPmWith(std::string_view partnerName) {
    if (IsBlank(partnerName)) return;
    // Switching the tab first draws it for the earlier partner, if any. The label, button, badges
    // and list are therefore refreshed again below, once the new partner is set.
    if (!isPersonalTab) SelectPersonalChat();
    _currentPmPartner = std::string(partnerName);
    _unreadByPmPartner[*_currentPmPartner] = 0;
    RefreshChannelLabel();
    RefreshDeletePmButton();
    RefreshUnreadBadges();
    RebuildVisiblePm();
    if (TcpGameClient* client = TcpGameClient::Connected()) {
        // The history marks the conversation read, and the list then shows it so: a new one among the others.
        client->RequestPrivateChatHistory(*_currentPmPartner);
        client->RequestPrivateChatConversations();
    }
}

void ChatUI::OpenConversationWith(std::string_view partnerName) {
    if (Chat && !Chat->IsActiveSelf()) Chat->SetActive(true);
    OpenPmWith(partnerName);
    // He asked to write to him: the line takes his keys at once, where they went on walking and opening windows.
    InputField* input = inpudChat.Get();
    if (!input || !input->Owner().IsActive() || !_currentPmPartner) return;
    _chatInputFocusAllowed = true;
    input->BeginEditing();
}

void ChatUI::OnConversationsResponse(const PrivateChatConversationsResponseMsg& msg) {
    if (Object* parent = contactRowParent.Get()) {
        // Counting down keeps the remaining indices right if a destroyed row leaves the list at
        // once. The template may sit among the rows and is spared, since the new rows are cloned
        // from it.
        for (int i = parent->ChildCount() - 1; i >= 0; --i) {
            Object& row = parent->Child(i);
            if (&row != contactRowTemplate.Get()) row.Destroy();
        }
    }
    for (size_t i = 0; i < msg.PlayerNames.size(); ++i) {
        const std::string& name = msg.PlayerNames[i];
        if (name.empty()) continue;
        const int32_t unread = i < msg.UnreadCounts.size() ? msg.UnreadCounts[i] : 0;
        // The server's count replaces the local one. This comes before the check for the template,
        // so the badges are right even where no contact rows can be drawn.
        _unreadByPmPartner[name] = unread;
        if (!contactRowTemplate || !contactRowParent) continue;
        const std::string preview = ContactPreview(i < msg.LastMessages.size() ? msg.LastMessages[i] : "");
        Object& row = contactRowTemplate->Clone(contactRowParent.Get());
        row.SetName("Contact_" + name);
        if (Label* text = FirstText(row)) text->SetText(ContactRowText(name, unread, preview));
        // The name is captured by copy, as the press comes long after the message is gone.
        if (auto* button = row.Get<Button>()) button->OnClick.Subscribe(*this, [this, name] { OpenPmWith(name); });
        row.SetActive(true);
    }
    RefreshUnreadBadges();
}

// A snapshot replaces the stored conversation rather than adding to it. Names and texts are paired
// up to the shorter list, and a missing time becomes 0: three names, two texts and one time give
// two lines, the second with time 0.
void ChatUI::OnHistorySnapshot(const PrivateChatHistorySnapshotMsg& msg) {
    const std::string& partner = msg.WithPlayerName;
    MessagesWith(partner);
    std::vector<PmLine>& lines = _pmMessagesByPartner[partner];
    lines.clear();
    const size_t count = std::min(msg.SenderNames.size(), msg.Texts.size());
    for (size_t i = 0; i < count; ++i)
        lines.push_back(PmLine{msg.SenderNames[i], msg.Texts[i], i < msg.Times.size() ? msg.Times[i] : 0});
    if (isPersonalTab && _currentPmPartner == partner) RebuildVisiblePm();
}

void ChatUI::OnPrivateChatBroadcast(const PrivateChatBroadcastMsg& msg) {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // An own line comes back from the server too and belongs under its receiver, anyone else's
    // under its sender. The comparison ignores case; without a registry each line is taken as
    // someone else's.
    const bool own = registry && EqualsIgnoreCase(msg.SenderName, registry->nickName);
    const std::string partner = own ? msg.ReceiverName : msg.SenderName;
    if (partner.empty()) return;
    MessagesWith(partner);
    AppendChatLine(_pmMessagesByPartner[partner], PmLine{msg.SenderName, msg.Text, msg.TimeMs});
    // A line counts as read only if its conversation is selected, on the personal tab, with the
    // list showing. Otherwise it is just stored, and it raises the count unless the player wrote
    // it.
    const bool read = isPersonalTab && _currentPmPartner == partner && IsListVisible();
    if (read) {
        AddVisualLine(msg.SenderName, msg.Text, msg.TimeMs, true);
    } else if (!own) {
        ++_unreadByPmPartner[partner];
        RefreshUnreadBadges();
    }
    if (!isPersonalTab || !panelContacts || !panelContacts->IsActive()) return;
    // The list of conversations shows a new one, and each one's last line, as they are written; a line read as it
    // comes is read on the server too.
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    // The history request goes first, so that the conversations asked for next already count this
    // line as read.
    if (read && !own) client->RequestPrivateChatHistory(partner);
    client->RequestPrivateChatConversations();
}

void ChatUI::OnSendResponse(const PrivateChatSendResponseMsg& msg) {
    if (msg.Code == "sent_success") return;
    Service<NotificationOutlet>().YvedCanvasPanelEn(NoticeText::FromServer(msg.Info));
}

// Deleting a conversation takes a second press within a few seconds.

void ChatUI::RefreshDeletePmButton() {
    const bool shown = isPersonalTab && _currentPmPartner.has_value();
    if (Button* remove = buttonDeletePm.Get()) remove->Owner().SetActive(shown);
    // Hiding the button or moving to another partner cancels the first press. A refresh for the
    // same partner leaves it armed.
    if (!shown || (_deletePmArmedFor && _deletePmArmedFor != _currentPmPartner)) DisarmDeletePm();
}

void ChatUI::DisarmDeletePm() {
    _deletePmArmedFor.reset();
    _deletePmDisarm.Stop();
    SetDeletePmLabel(false);
}

void ChatUI::SetDeletePmLabel(bool armed) {
    const Button* remove = buttonDeletePm.Get();
    if (!remove) return;
    // Inactive labels are included because RefreshDeletePmButton may have hidden the button just
    // before the label is put back.
    if (Label* label = remove->Owner().FindInChildren<Label>(Include::Inactive))
        label->SetText(L::T(armed ? "chat.pm_delete_confirm" : "chat.pm_delete"));
}

void ChatUI::OnDeletePmClick() {
    if (!isPersonalTab || !_currentPmPartner) return;
    const std::string partner = *_currentPmPartner;
    // Read before DisarmDeletePm wipes the name. The first press then arms the button anew with a
    // fresh timer, while the second goes on to delete.
    const bool armedForThis = _deletePmArmedFor == partner;
    DisarmDeletePm();
    if (!armedForThis) {
        _deletePmArmedFor = partner;
        SetDeletePmLabel(true);
        _deletePmDisarm = StartRoutine([this]() -> Routine {
            co_await RealDelay(DeletePmConfirmSeconds);
            // The routine drops its own handle first, so that the Stop in DisarmDeletePm does not
            // act on the routine that is still running.
            _deletePmDisarm = {};
            DisarmDeletePm();
        });
        return;
    }
    TcpGameClient* client = TcpGameClient::Connected();
    // Without a connection the stored lines stay, but the confirmation is spent and two presses
    // are needed again.
    if (!client) return;
    // The local copy is emptied without waiting for an answer. The partner stays selected, so the
    // redraw shows an empty conversation.
    _pmMessagesByPartner[partner].clear();
    _unreadByPmPartner[partner] = 0;
    RebuildVisiblePm();
    RefreshUnreadBadges();
    client->RequestPrivateChatDelete(partner);
    Service<NotificationOutlet>().YvedCanvasPanelEn(NoticeText::Of("chat.pm_deleted", partner));
}

}  // namespace cinder
