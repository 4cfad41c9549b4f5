#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "client/social/chat/chat_text.h"
#include "engine/scene/component.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {

class Button;
class Image;
class InputField;
class Label;
class ScrollView;

/// The HUD's chat: four channel tabs, the personal tab of private conversations, a list of rows, the input line and the
/// unread badges. The server decides who hears what; the window sends what is typed, keeps the last lines of every
/// channel and conversation and draws those of the tab that is shown. A sent line shows once the server echoes it.
class ChatUI final : public Component {
public:
    static inline Ref<ChatUI> Instance;
    /// How long the delete button stays armed for its second press.
    static constexpr double DeletePmConfirmSeconds = 3.0;

    static void Describe(TypeBuilder<ChatUI>& type);

    // Tabs and buttons.
    void SelectLocationChat() { SelectChannel(ChatChannel::Location); }
    void SelectGroupChat() { SelectChannel(ChatChannel::Group); }
    void SelectClanChat() { SelectChannel(ChatChannel::Clan); }
    void SelectGlobalChat() { SelectChannel(ChatChannel::Global); }
    void SelectPersonalChat();
    void SendMassage();
    void buttonChatToogle();
    void buttonChatToogleBig();
    void OnDeletePmClick();

    // Private conversations, also for other windows.
    void OpenPmWith(std::string_view partnerName);
    /// Shows the message list and the conversation; a chat panel that the settings hide stays hidden.
    void OpenConversationWith(std::string_view partnerName);

    // What the server sends.
    void OnChatBroadcast(const ChatBroadcastMsg& msg);
    void OnChatHistorySnapshot(const ChatHistorySnapshotMsg& msg);
    void OnSendResponse(const PrivateChatSendResponseMsg& msg);
    void OnPrivateChatBroadcast(const PrivateChatBroadcastMsg& msg);
    void OnHistorySnapshot(const PrivateChatHistorySnapshotMsg& msg);
    void OnConversationsResponse(const PrivateChatConversationsResponseMsg& msg);

    // Shared by the channels and the conversations.
    void AddVisualLine(std::string_view name, std::string_view text, int64_t timeMs, bool forceScrollToBottom);
    void ClearVisibleLines(Object& root);
    Object* GetMessageRoot() const;
    void RequestChatScrollRefresh(bool forceBottom);
    void RefreshChannelLabel();
    void RefreshChannelButtons();
    void RefreshUnreadBadges();
    void ClearUnreadForCurrentTab();
    void ExitPersonalTab();

    /// Whether the message list shows.
    bool IsListVisible() const;
    void SetChatPanelVisible(bool visible);

    // What the window holds.
    bool IsPersonalTab() const { return isPersonalTab; }
    const std::optional<std::string>& CurrentPmPartner() const { return _currentPmPartner; }
    const std::vector<ChatLine>& LinesOf(ChatChannel channel);
    const std::vector<PmLine>& MessagesWith(const std::string& partner);
    int32_t GetUnread(ChatChannel channel) const;
    int32_t GetPmUnread(const std::string& partner) const;
    /// The partner for whom the delete button waits for its second press, if any.
    const std::optional<std::string>& DeletePmArmedFor() const { return _deletePmArmedFor; }

    // The authored window.
    Ref<Object> chatPanel;
    Ref<Object> Chat;
    Ref<ScrollView> ScrolWiwe;
    Ref<Object> chatContentRoot;
    Ref<Object> rowTemplate;
    Ref<InputField> inpudChat;
    Ref<Label> currentChannelText;
    Ref<Button> buttonLocation;
    Ref<Button> buttonGroup;
    Ref<Button> buttonClan;
    Ref<Button> buttonGlobal;
    Ref<Button> buttonPersonal;
    Ref<Object> badgeLocation;
    Ref<Label> badgeLocationText;
    Ref<Object> badgeGroup;
    Ref<Label> badgeGroupText;
    Ref<Object> badgeClan;
    Ref<Label> badgeClanText;
    Ref<Object> badgeGlobal;
    Ref<Label> badgeGlobalText;
    Ref<Object> badgePersonal;
    Ref<Label> badgePersonalText;
    Ref<Object> badgeChatAll;
    Ref<Label> badgeChatAllText;

    // The window's colours, read from the theme when asked.
    static Color ThemeFirstTextColor();
    static Color ThemeSecondTextColor();
    static Color ThemeTimeTextColor();
    static Color ThemeActiveChannelColor();
    static Color ThemeInactiveChannelColor();
    static Color ThemeRowColorEven();
    static Color ThemeRowColorOdd();
    Ref<Object> panelContacts;
    /// Says how to start a conversation, while the personal tab shows none.
    Ref<Object> pmHint;
    Ref<Object> contactRowTemplate;
    Ref<Object> contactRowParent;
    Ref<Button> buttonDeletePm;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;

    void SelectChannel(ChatChannel channel);
    void RebuildVisibleChat();
    void RebuildVisiblePm();
    bool IsChannelShown(ChatChannel channel) const;
    void MarkUnread(ChatChannel channel);
    void ClearUnread(ChatChannel channel);
    void ClearUnreadIfVisible();
    int32_t PersonalUnread() const;

    Object* AcquireVisualLine(Object& root);
    void ReleaseVisualLine(Object& row);
    void TrimOldestVisualLine();
    bool IsScrolledToBottom() const;
    Routine RefreshScrollNextFrame();

    void RefreshDeletePmButton();
    void DisarmDeletePm();
    void SetDeletePmLabel(bool armed);

    bool IsPointerOverChatInput(Vec2 screenPosition) const;
    void ClearChatInputFocus();
    /// While the movement stick shows, the open list stands above it rather than over it, so that the character still
    /// walks while the player reads, and below the cards of the left column, the first of which give way while it is
    /// open where they would leave it less than three lines; with the stick hidden it lies where the window puts it.
    void KeepListClearOfTheStick();

    std::map<ChatChannel, std::vector<ChatLine>> _messagesByChannel;
    std::map<ChatChannel, int32_t> _unreadByChannel;
    ChatChannel currentChannel = ChatChannel::Location;
    bool isPersonalTab = false;
    bool isExpanded = false;
    bool _chatInputFocusAllowed = false;
    std::optional<RectPlacement> _listPlacement;  ///< As the window puts the list.

    std::map<std::string, std::vector<PmLine>> _pmMessagesByPartner;
    std::map<std::string, int32_t> _unreadByPmPartner;
    std::optional<std::string> _currentPmPartner;
    std::optional<std::string> _deletePmArmedFor;
    RoutineHandle _deletePmDisarm;

    std::vector<Ref<Object>> _messageRowPool;
    Ref<Object> _messagePoolRoot;
    const Object* _pooledTemplate = nullptr;

    bool _chatRefreshPending = false;
    bool _chatRefreshForceBottom = false;
    RoutineHandle _chatRefresh;
};

}  // namespace cinder
