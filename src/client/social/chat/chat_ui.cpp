/*
 * Runs the chat window: it stores lines per channel, draws those of the selected tab as pooled
 * rows, counts what is unread and sends what the player types. A broadcast is stored first, then
 * drawn if its channel is shown, and counted as unread if the player cannot see it. The current
 * channel, the personal tab flag and the open conversation decide together what the label, tabs,
 * rows and sending refer to, so they are set before any refresh. Scrolling waits a frame for the
 * layout, and each frame checks the input's focus and the list's place over the movement stick.
 */
#include "client/social/chat/chat_ui.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "client/social/chat/chat_name_clickable.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"

namespace cinder {
namespace {

/// The list's position counts as the bottom up to this much of its height above it.
constexpr float kBottomTolerance = 0.05f;
// As many as a channel keeps after broadcasts, so an empty pool can take all the rows of a full
// channel on a change of tab and hand them back for the next one.
constexpr size_t kPooledRowsKept = 100;
/// The list over the movement stick: the room between it and the stick or the cards of the HUD's left column, its
/// height there, and the least height between the stick and the cards at which it still shows three lines under its
/// title, tabs and field.
constexpr float kListAboveStickGap = 8;
constexpr float kListHeightAboveStick = 260;
constexpr float kListMinHeightAboveStick = 232;

// The label may sit on the row itself or below it. Inactive children are searched too, since a row
// is still switched off while it is being filled.
Label* TextOfRow(const Object& row) {
    if (auto* label = row.Get<Label>()) return label;
    return row.FindInChildren<Label>(Include::Inactive);
}

void ShowSelected(const Button* button, bool selected) {
    if (!button) return;
    if (Image* image = button->Owner().Get<Image>())
        UiTheme::SetSelected(*image, selected, ChatUI::ThemeActiveChannelColor(), ChatUI::ThemeInactiveChannelColor());
}

/// A badge shows while there is something unread; its number stops at "99+".
void ShowCount(Object* badge, Label* text, int64_t count) {
    constexpr int64_t kLargestShown = 99;
    if (badge) badge->SetActive(count > 0);
    // A count of 99 shows as "99", 100 as "99+", and 0 empties the text.
    if (text) text->SetText(count < 1 ? "" : count > kLargestShown ? "99+" : std::to_string(count));
}

}  // namespace

void ChatUI::Describe(TypeBuilder<ChatUI>& type) {
    type.Order(-32000);
    // The quoted names stand apart from the C++ ones: renaming a member does not rename its
    // string, and whatever looks a field or method up by name depends on the string.
    type.Field("chatPanel", &ChatUI::chatPanel);
    type.Field("Chat", &ChatUI::Chat);
    type.Field("ScrolWiwe", &ChatUI::ScrolWiwe);
    type.Field("chatContentRoot", &ChatUI::chatContentRoot);
    type.Field("rowTemplate", &ChatUI::rowTemplate);
    type.Field("inpudChat", &ChatUI::inpudChat);
    type.Field("currentChannelText", &ChatUI::currentChannelText);
    type.Field("buttonLocation", &ChatUI::buttonLocation);
    type.Field("buttonGroup", &ChatUI::buttonGroup);
    type.Field("buttonClan", &ChatUI::buttonClan);
    type.Field("buttonGlobal", &ChatUI::buttonGlobal);
    type.Field("buttonPersonal", &ChatUI::buttonPersonal);
    type.Field("badgeLocation", &ChatUI::badgeLocation);
    type.Field("badgeLocationText", &ChatUI::badgeLocationText);
    type.Field("badgeGroup", &ChatUI::badgeGroup);
    type.Field("badgeGroupText", &ChatUI::badgeGroupText);
    type.Field("badgeClan", &ChatUI::badgeClan);
    type.Field("badgeClanText", &ChatUI::badgeClanText);
    type.Field("badgeGlobal", &ChatUI::badgeGlobal);
    type.Field("badgeGlobalText", &ChatUI::badgeGlobalText);
    type.Field("badgePersonal", &ChatUI::badgePersonal);
    type.Field("badgePersonalText", &ChatUI::badgePersonalText);
    type.Field("badgeChatAll", &ChatUI::badgeChatAll);
    type.Field("badgeChatAllText", &ChatUI::badgeChatAllText);
    type.Field("panelContacts", &ChatUI::panelContacts);
    type.Field("pmHint", &ChatUI::pmHint);
    type.Field("contactRowTemplate", &ChatUI::contactRowTemplate);
    type.Field("contactRowParent", &ChatUI::contactRowParent);
    type.Field("buttonDeletePm", &ChatUI::buttonDeletePm);
    type.Method("SelectLocationChat", &ChatUI::SelectLocationChat);
    type.Method("SelectGroupChat", &ChatUI::SelectGroupChat);
    type.Method("SelectClanChat", &ChatUI::SelectClanChat);
    type.Method("SelectGlobalChat", &ChatUI::SelectGlobalChat);
    type.Method("SelectPersonalChat", &ChatUI::SelectPersonalChat);
    type.Method("SendMassage", &ChatUI::SendMassage);
    type.Method("buttonChatToogle", &ChatUI::buttonChatToogle);
    type.Method("buttonChatToogleBig", &ChatUI::buttonChatToogleBig);
}

// Colours

Color ChatUI::ThemeFirstTextColor() {
    return JournalPalette::Title();
}

Color ChatUI::ThemeSecondTextColor() {
    return JournalPalette::Text();
}

Color ChatUI::ThemeTimeTextColor() {
    return JournalPalette::Muted();
}

Color ChatUI::ThemeActiveChannelColor() {
    return JournalPalette::Selected();
}

Color ChatUI::ThemeInactiveChannelColor() {
    return JournalPalette::Button();
}

Color ChatUI::ThemeRowColorEven() {
    return JournalPalette::Alpha(JournalPalette::Inset(), 0.3f);
}

Color ChatUI::ThemeRowColorOdd() {
    return JournalPalette::Alpha(JournalPalette::Row(), 0.05f);
}

// Life

void ChatUI::OnCreate() {
    // An object that does not get the instance slot stops here, before it subscribes to anything
    // or builds any rows.
    if (!ClaimInstance(Instance, *this)) return;
    if (Button* remove = buttonDeletePm.Get()) remove->OnClick.Subscribe(*this, [this] { OnDeletePmClick(); });
    // The templates serve only as sources for clones and must not show as rows themselves.
    if (rowTemplate) rowTemplate->SetActive(false);
    if (contactRowTemplate) contactRowTemplate->SetActive(false);
    RefreshChannelLabel();
    RefreshChannelButtons();
    RebuildVisibleChat();
    RefreshUnreadBadges();
    SettingsMenuUi::ApplyChatVisibility();
}

void ChatUI::OnEnable() {
    Listen(LocalizationManager::OnLanguageChanged(), [this] {
        RefreshChannelLabel();
        // Passes on whether a deletion is waiting for its confirmation, so that a change of
        // language translates the button's label without changing its state.
        SetDeletePmLabel(_deletePmArmedFor.has_value());
    });
}

void ChatUI::OnDisable() {
    // A flag left set by a refresh that did not finish would make RequestChatScrollRefresh turn
    // down every later request.
    _chatRefreshPending = false;
    _chatRefreshForceBottom = false;
}

void ChatUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void ChatUI::SetChatPanelVisible(bool visible) {
    SetShown(chatPanel, visible);
}

bool ChatUI::IsListVisible() const {
    return Chat && Chat->IsActive();
}

// Tabs

void ChatUI::SelectChannel(ChatChannel channel) {
    // The order matters: the label, the tabs and the rows read isPersonalTab and currentChannel,
    // so both are settled before the refreshes. The unread count goes last and only if the list is
    // visible; behind a hidden list it stays until the list is opened.
    ExitPersonalTab();
    currentChannel = channel;
    RefreshChannelLabel();
    RefreshChannelButtons();
    RebuildVisibleChat();
    ClearUnreadIfVisible();
}

void ChatUI::ExitPersonalTab() {
    isPersonalTab = false;
    SetShown(panelContacts, false);
    SetShown(pmHint, false);
}

void ChatUI::RefreshChannelLabel() {
    Label* label = currentChannelText.Get();
    if (!label) return;
    if (isPersonalTab) {
        // The personal tab is titled with the partner's name, or with the general title while no
        // conversation is open.
        label->SetText(_currentPmPartner ? *_currentPmPartner : L::T("chat.personal"));
        return;
    }
    label->SetText(L::T("chat.channel_label", L::T(ChannelNameKey(currentChannel))));
}

void ChatUI::RefreshChannelButtons() {
    // currentChannel keeps its value while the personal tab is open, so each channel must also
    // test the flag, or two tabs would be marked at once.
    ShowSelected(buttonLocation.Get(), !isPersonalTab && currentChannel == ChatChannel::Location);
    ShowSelected(buttonGroup.Get(), !isPersonalTab && currentChannel == ChatChannel::Group);
    ShowSelected(buttonClan.Get(), !isPersonalTab && currentChannel == ChatChannel::Clan);
    ShowSelected(buttonGlobal.Get(), !isPersonalTab && currentChannel == ChatChannel::Global);
    ShowSelected(buttonPersonal.Get(), isPersonalTab);
    RefreshDeletePmButton();
}

bool ChatUI::IsChannelShown(ChatChannel channel) const {
    return !isPersonalTab && channel == currentChannel;
}

// Draws the stored lines of currentChannel from scratch and ends at the bottom. It does not look
// at isPersonalTab, so callers make sure that a channel is what should show.
void ChatUI::RebuildVisibleChat() {
    Object* root = GetMessageRoot();
    if (!root) return;
    ClearVisibleLines(*root);
    for (const ChatLine& line : LinesOf(currentChannel)) AddVisualLine(line.Name, line.Text, line.TimeMs, true);
    RequestChatScrollRefresh(true);
}

// Makes the channel's list on first use, with room for a full channel, so a channel that has had
// no message yet reads as empty.
const std::vector<ChatLine>& ChatUI::LinesOf(ChatChannel channel) {
    auto [place, made] = _messagesByChannel.try_emplace(channel);
    if (made) place->second.reserve(kChatLinesKept);
    return place->second;
}

// Channels

void ChatUI::OnChatBroadcast(const ChatBroadcastMsg& msg) {
    // Called for its effect: it makes the list with its reserved room before the line is appended.
    LinesOf(msg.Channel);
    const bool dropped =
        AppendChatLine(_messagesByChannel[msg.Channel], ChatLine{msg.Name, msg.Text, msg.Channel, msg.TimeMs});
    const bool shown = IsChannelShown(msg.Channel);
    if (shown) {
        // One row goes for the one stored line that was dropped, which keeps rows and stored lines
        // in step. Trimming before adding lets the new line reuse the row just released.
        if (dropped) TrimOldestVisualLine();
        AddVisualLine(msg.Name, msg.Text, msg.TimeMs, false);
    }
    // A line counts as read only if its channel is selected and the list is open; on the personal
    // tab every channel line is unread.
    if (!shown || !IsListVisible()) MarkUnread(msg.Channel);
}

void ChatUI::OnChatHistorySnapshot(const ChatHistorySnapshotMsg& msg) {
    LinesOf(msg.Channel);
    std::vector<ChatLine>& lines = _messagesByChannel[msg.Channel];
    // The snapshot replaces what was stored instead of adding to it, and leaves the unread counts
    // alone.
    lines.clear();
    // The message carries parallel lists that may differ in length. With 5 names and 4 texts, 4
    // lines are taken; a line without a time gets 0 and so shows no prefix.
    const size_t count = std::min(msg.Names.size(), msg.Texts.size());
    for (size_t i = 0; i < count; ++i) {
        const int64_t time = i < msg.Times.size() ? msg.Times[i] : 0;
        lines.push_back(ChatLine{msg.Names[i], msg.Texts[i], msg.Channel, time});
    }
    if (IsChannelShown(msg.Channel)) RebuildVisibleChat();
}

// Rows

Object* ChatUI::GetMessageRoot() const {
    if (chatContentRoot) return chatContentRoot.Get();
    if (ScrolWiwe && ScrolWiwe->Content()) return &ScrolWiwe->Content()->Owner();
    return Chat.Get();
}

void ChatUI::AddVisualLine(std::string_view name, std::string_view text, int64_t timeMs, bool forceScrollToBottom) {
    Object* root = GetMessageRoot();
    if (!root || !rowTemplate) return;
    const std::string prefix = ChatTimePrefix(timeMs);
    Object* row = AcquireVisualLine(*root);
    if (!row) return;
    Label* label = TextOfRow(*row);
    if (label) {
        label->SetText(
            ChatRowText(prefix, name, text, {ThemeTimeTextColor(), ThemeFirstTextColor(), ThemeSecondTextColor()}));
        // The name's place is measured from the same prefix that was written into the label, so
        // the two must not differ. A pooled row already has the component, which Setup then fills
        // anew.
        row->GetOrAdd<ChatNameClickable>().Setup(*label, name, prefix);
    }
    if (Image* background = row->Get<Image>()) {
        // The count includes the row just attached, so the first row of an empty list has count 1
        // and takes the even colour.
        const bool odd = root->ChildCount() % 2 == 1;
        background->SetColor(odd ? ThemeRowColorEven() : ThemeRowColorOdd());
    }
    // Shown only after it is filled, so the name component is enabled with its text already set.
    row->SetActive(true);
    // A list that was at its bottom follows the new line, as a chat that the player reads as it comes in.
    if (forceScrollToBottom || IsScrolledToBottom()) RequestChatScrollRefresh(true);
}

// Returns an inactive row, last under the root, from the pool or as a fresh clone. rowTemplate
// must be set, which AddVisualLine checks beforehand.
Object* ChatUI::AcquireVisualLine(Object& root) {
    // Pooled rows are copies of the template they were cloned from. When another template is set,
    // they are destroyed, so that rows of the old look do not come back.
    if (_pooledTemplate != rowTemplate.Get()) {
        for (const Ref<Object>& pooled : _messageRowPool) {
            if (pooled) pooled->Destroy();
        }
        _messageRowPool.clear();
        _pooledTemplate = rowTemplate.Get();
    }
    Object* row = nullptr;
    // A pooled reference may have lost its object in the meantime; such entries are discarded
    // until a living row turns up or the pool is empty.
    while (!row && !_messageRowPool.empty()) {
        row = _messageRowPool.back().Get();
        _messageRowPool.pop_back();
    }
    if (row) {
        row->SetParent(&root, Keep::LocalPlacement);
    } else {
        row = &rowTemplate->Clone(&root);
        row->SetName("ChatRow");
    }
    row->SetActive(false);
    // Puts the newest line at the end and leaves the oldest as child 0, which TrimOldestVisualLine
    // relies on.
    row->SetAsLastSibling();
    return row;
}

void ChatUI::ReleaseVisualLine(Object& row) {
    row.SetActive(false);
    // The parent of the pooled rows is made on the first release and kept inactive, so nothing
    // beneath it shows.
    if (!_messagePoolRoot) {
        Object& pool = UiRect::Create("Chat row pool", &Owner()).Owner();
        pool.SetActive(false);
        _messagePoolRoot = pool;
    }
    // The row leaves the list before its fate is decided, so the list's child count is right at
    // once whether the row is kept or destroyed.
    row.SetParent(_messagePoolRoot.Get(), Keep::LocalPlacement);
    if (_messageRowPool.size() < kPooledRowsKept) {
        _messageRowPool.emplace_back(row);
    } else {
        row.Destroy();
    }
}

void ChatUI::ClearVisibleLines(Object& root) {
    // Each release takes a child out of the root and shifts those after it; going from the last to
    // the first keeps the remaining indices valid.
    for (int i = root.ChildCount() - 1; i >= 0; --i) ReleaseVisualLine(root.Child(i));
}

void ChatUI::TrimOldestVisualLine() {
    Object* root = GetMessageRoot();
    if (root && root->ChildCount() > 0) ReleaseVisualLine(root->Child(0));
}

bool ChatUI::IsScrolledToBottom() const {
    const ScrollView* scroll = ScrolWiwe.Get();
    // Without a scroll view there is nothing to be scrolled away from, so new lines count as
    // followed.
    if (!scroll || !scroll->Content()) return true;
    return scroll->VerticalPosition() <= kBottomTolerance;
}

void ChatUI::RequestChatScrollRefresh(bool forceBottom) {
    // The wish for the bottom is noted before the early return, so it also reaches a refresh that
    // is already waiting. Rebuilding 100 lines asks 101 times and starts a single routine.
    if (forceBottom) _chatRefreshForceBottom = true;
    if (_chatRefreshPending || !Owner().IsActive()) return;
    _chatRefreshPending = true;
    _chatRefresh = StartRoutine(RefreshScrollNextFrame());
}

Routine ChatUI::RefreshScrollNextFrame() {
    co_await NextFrame();
    // Both flags are taken and reset before the routine can leave early, so a missing scroll view
    // does not block later requests.
    const bool toBottom = std::exchange(_chatRefreshForceBottom, false);
    _chatRefreshPending = false;
    ScrollView* scroll = ScrolWiwe.Get();
    if (!scroll || !scroll->Content()) co_return;
    // The position is relative to the content's height, so the new rows must be laid out before
    // the list is moved. 0 is the bottom.
    Layout::Rebuild(*scroll->Content());
    Layout::Flush();
    if (toBottom) scroll->SetVerticalPosition(0);
}

// Unread counts

void ChatUI::MarkUnread(ChatChannel channel) {
    ++_unreadByChannel[channel];
    RefreshUnreadBadges();
}

void ChatUI::ClearUnread(ChatChannel channel) {
    auto found = _unreadByChannel.find(channel);
    // With nothing to clear, the badges are left as they are.
    if (found == _unreadByChannel.end() || found->second == 0) return;
    found->second = 0;
    RefreshUnreadBadges();
}

void ChatUI::ClearUnreadIfVisible() {
    if (IsListVisible()) ClearUnread(currentChannel);
}

// On the personal tab only the open conversation is marked as read. With 3 unread from one partner
// and 2 from another, opening the first leaves the personal badge at 2; with no conversation open,
// nothing changes.
void ChatUI::ClearUnreadForCurrentTab() {
    if (!isPersonalTab) return ClearUnread(currentChannel);
    if (!_currentPmPartner) return;
    auto found = _unreadByPmPartner.find(*_currentPmPartner);
    if (found == _unreadByPmPartner.end() || found->second == 0) return;
    found->second = 0;
    RefreshUnreadBadges();
}

int32_t ChatUI::GetUnread(ChatChannel channel) const {
    const auto found = _unreadByChannel.find(channel);
    return found == _unreadByChannel.end() ? 0 : found->second;
}

int32_t ChatUI::GetPmUnread(const std::string& partner) const {
    const auto found = _unreadByPmPartner.find(partner);
    return found == _unreadByPmPartner.end() ? 0 : found->second;
}

int32_t ChatUI::PersonalUnread() const {
    int32_t sum = 0;
    for (const auto& [partner, count] : _unreadByPmPartner) sum += count;
    return sum;
}

void ChatUI::RefreshUnreadBadges() {
    const int32_t location = GetUnread(ChatChannel::Location);
    const int32_t group = GetUnread(ChatChannel::Group);
    const int32_t clan = GetUnread(ChatChannel::Clan);
    const int32_t global = GetUnread(ChatChannel::Global);
    const int32_t personal = PersonalUnread();
    ShowCount(badgeLocation.Get(), badgeLocationText.Get(), location);
    ShowCount(badgeGroup.Get(), badgeGroupText.Get(), group);
    ShowCount(badgeClan.Get(), badgeClanText.Get(), clan);
    ShowCount(badgeGlobal.Get(), badgeGlobalText.Get(), global);
    ShowCount(badgePersonal.Get(), badgePersonalText.Get(), personal);
    // The first term makes the whole sum 64-bit, so five large counts cannot overflow while they
    // are added.
    ShowCount(badgeChatAll.Get(), badgeChatAllText.Get(), int64_t{location} + group + clan + global + personal);
}

// Sending

void ChatUI::SendMassage() {
    // A field that is missing or holds only blanks gives an empty text, and nothing is sent.
    const std::string text = inpudChat ? Trim(inpudChat->Text()) : std::string();
    if (text.empty()) return;
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) {
        Log::Warning("[ChatUI] Клиент не подключен к TCP серверу.");
        return;
    }
    if (isPersonalTab) {
        // Here, as without a connection, the method leaves before the field is emptied, so the
        // player keeps what was typed.
        if (!_currentPmPartner) return;
        client->SendPrivateChat(*_currentPmPartner, text);
    } else {
        client->SendChat(text, currentChannel);
    }
    // The field needs no check here, since the text could only be non-empty if the field exists.
    // Nothing is added to the list at this point.
    inpudChat->SetText("");
    ClearChatInputFocus();
}

// Focus: the input takes the keyboard only after a press on it, and loses it on a press elsewhere.

void ChatUI::OnFrame() {
    // Runs before the check for the input, so the list keeps its place even in a window without
    // one.
    KeepListClearOfTheStick();
    InputField* input = inpudChat.Get();
    if (!input) return;
    if (Input::WentDown(MouseButton::Left)) {
        if (IsPointerOverChatInput(Input::MousePosition())) {
            _chatInputFocusAllowed = true;
        } else {
            ClearChatInputFocus();
        }
    }
    // Each new touch is judged in turn, so when several begin in one frame the last of them
    // decides.
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        if (IsPointerOverChatInput(touch.position)) {
            _chatInputFocusAllowed = true;
        } else {
            ClearChatInputFocus();
        }
    }
    // Ends editing that began without a press on the field. It follows the press checks, so that a
    // press in this very frame already counts as permission.
    if (input->IsEditing() && !_chatInputFocusAllowed) ClearChatInputFocus();
}

bool ChatUI::IsPointerOverChatInput(Vec2 screenPosition) const {
    const InputField* input = inpudChat.Get();
    if (!input) return false;
    // Asks what is hit at the point instead of comparing rectangles, so a press that lands on
    // another element over the field counts as a press elsewhere.
    const Object* hit = Pointers::ElementAt(screenPosition);
    return hit && hit->IsWithin(input->Owner());
}

void ChatUI::ClearChatInputFocus() {
    _chatInputFocusAllowed = false;
    InputField* input = inpudChat.Get();
    if (!input) return;
    input->EndEditing();
    // The selection is dropped only if it is the chat input; another selected control keeps it.
    if (Selection::Is(input->Owner())) Selection::Clear();
}

// Showing and hiding

void ChatUI::KeepListClearOfTheStick() {
    UiRect* list = Chat ? Chat->Get<UiRect>() : nullptr;
    if (!list || !Chat->IsActive()) return;
    // The list's original placement is stored once, and every frame starts from it. The lifts
    // therefore do not add up, and the list returns to its own place and height when the stick is
    // gone.
    if (!_listPlacement) _listPlacement = list->Placement();
    RectPlacement placement = *_listPlacement;
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    const Object* stickObject = hud ? hud->jostick.Get() : nullptr;
    const UiRect* stick = stickObject && stickObject->IsActive() ? stickObject->Get<UiRect>() : nullptr;
    const UiRect* parent = list->ParentRect();
    // Only with both anchors in one point is sizeDelta the list's real size and its position an
    // offset from that point, as the sums below assume.
    if (stick && parent && placement.anchorMin.y == placement.anchorMax.y &&
        placement.anchorMin.x == placement.anchorMax.x) {
        const Rect area = parent->Area();
        const Vec2 anchor(area.x + placement.anchorMin.x * area.width, area.y + placement.anchorMin.y * area.height);
        // Only the height matters here, so x is 0. Stick and list are compared in the space of the
        // list's parent.
        const float stickTop = parent->ScreenToLocal(Vec2(0, stick->ScreenArea().Top())).y;
        const float bottom = anchor.y + placement.position.y - placement.pivot.y * placement.sizeDelta.y;
        if (bottom < stickTop + kListAboveStickGap) {
            const float lifted = stickTop + kListAboveStickGap;
            // Never taller than designed, and at most 260 above the stick.
            float height = std::min(placement.sizeDelta.y, kListHeightAboveStick);
            // The cards of the left column stay in view where the list still reads between them and the stick;
            // where it would not, the first of them give way while it is open, so that the last, the modes button
            // among them, rise clear of it and stay in reach. Where even that leaves too little, it lies over them.
            if (hud) {
                // With the stick's top at 100, the list starts at 108 and the cards must end above
                // 108 + 232 + 8 = 348.
                const float lowest = lifted + kListMinHeightAboveStick + kListAboveStickGap;
                if (const std::optional<float> cards =
                        hud->LeftColumnEndingAbove(parent->LocalToScreen(Vec2(0, lowest)).y)) {
                    // Cards that end at 360 leave 360 - 8 - 108 = 244, which becomes the height;
                    // cards that end at 400 leave 284, and the limit of 260 holds.
                    const float room = parent->ScreenToLocal(Vec2(0, *cards)).y - kListAboveStickGap - lifted;
                    height = std::min(height, room);
                }
            }
            placement.sizeDelta.y = height;
            // The bottom formula above solved for the position, so that the list's lower edge
            // lands exactly on the lifted line whatever its pivot.
            placement.position.y = lifted - anchor.y + placement.pivot.y * height;
        }
    }
    // Position and height are written only when they differ, so a frame without a change touches
    // nothing.
    if (list->AnchoredPosition() != placement.position) list->SetAnchoredPosition(placement.position);
    if (list->SizeDelta().y != placement.sizeDelta.y) {
        list->SetHeight(placement.sizeDelta.y);
        // A new height changes how much of the content fits, so a list that reads as being at its
        // bottom is sent there again after the layout.
        if (IsScrolledToBottom()) RequestChatScrollRefresh(true);
    }
}

void ChatUI::buttonChatToogle() {
    if (!Chat) return;
    Chat->SetActive(!Chat->IsActiveSelf());
    // The cross in the list's header collapses what is expanded: the list this button shows counts as expanded, and
    // it shows its lines, which the cross may have hidden with it.
    isExpanded = Chat->IsActiveSelf();
    if (isExpanded && ScrolWiwe) ScrolWiwe->Owner().SetActive(true);
    if (Chat->IsActiveSelf()) {
        ClearUnreadForCurrentTab();
        // The conversation that the list missed while it was hidden.
        if (isPersonalTab) RebuildVisiblePm();
    }
}

// Switches by isExpanded, where buttonChatToogle goes by the list's own active state. That method
// sets the flag to match what it did, so the two buttons can be used in turn.
void ChatUI::buttonChatToogleBig() {
    if (!isExpanded) {
        if (ScrolWiwe) {
            ScrolWiwe->Owner().SetActive(true);
            SetShown(Chat, true);
        }
        // Opening the list counts as reading the current tab, just as it does for the other
        // button.
        ClearUnreadForCurrentTab();
        if (isPersonalTab) RebuildVisiblePm();
    } else if (ScrolWiwe) {
        ScrolWiwe->Owner().SetActive(false);
        SetShown(Chat, false);
    }
    // Flipped last, since the branches above still need the state from before the press.
    isExpanded = !isExpanded;
}

}  // namespace cinder
