#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/social/mail.h"

namespace cinder {

class Button;
class InputField;
class Label;
class MailInformation;
class NoticeText;
class Sprite;
struct MailCountsResponseMsg;
struct MailDeleteResponseMsg;
struct MailIncomingListResponseMsg;
struct MailMarkReadResponseMsg;
struct MailOutgoingListResponseMsg;
struct MailSendResponseMsg;
struct MailTakeResponseMsg;

/// The journal's mail tab: the folder menu with its counts, the inbox, the read letters and the sent ones, a letter
/// with its attachments to take, deleting one by one or in bulk, and writing a letter with gold. The server keeps the
/// mail and decides every outcome; the lists come as JSON.
class GameMailUI final : public Component {
public:
    static constexpr double IncomingCacheSeconds = 30;
    static constexpr std::string_view kNoLetters = "Сообщения не найдены";
    static constexpr std::string_view kLoadFailed = "Не удалось загрузить письма. Попробуйте обновить почту.";
    static constexpr std::string_view kMarkReadFailed =
        "Не удалось отметить письмо прочитанным. Обновите почту и попробуйте снова.";

    static inline Ref<GameMailUI> Instance;

    static void Describe(TypeBuilder<GameMailUI>& type);

    /// What the journal's mail tab button shows: the menu with its folders, no folder or letter open.
    void ShowFolders();
    void Close();
    bool IsOpen() const;

    // The folders.
    void Mail_vhod();
    void Mail_read();
    void Mail_ishod();
    void Mail_go();

    // Requests.
    void Accept_incoming_letters();
    void Accept_incoming_letters_badge_only();
    void Accept_outgoing_letters();
    void Mail_massage_delete(int32_t id);
    void Mail_take(int32_t id);
    void MarkRead(int32_t id);
    static void RequestMailCounts();
    void InvalidateIncomingCache() { _incomingCache.reset(); }

    // Bulk operations.
    void MarkAllRead();
    void DeleteAllRead();
    void Mail_massage_delete_all(std::string_view unused);

    // Replies.
    void OnIncomingList(const MailIncomingListResponseMsg& reply);
    void OnIncomingListFromServer(std::string_view info);
    void Accept_outgoing_letters_1(std::string_view info);
    void Mail_massage_delete_1(std::string_view info, int32_t id);
    void Mail_take_1(std::string_view info, int32_t id);
    void Mail_markread_1(std::string_view info, int32_t id);
    void OnMailCounts(const MailCountsResponseMsg& counts);

    // Writing.
    void Seand_maill();
    void Seand_maill_1(std::string_view code, std::string_view info);
    void OnMonyChanged(std::string_view text);
    /// The older result texts, for a reply without a known code.
    static std::optional<std::string_view> TryLegacyTextFallback(std::string_view info);

    /// A text that is a JSON object with "mails"; else none.
    static std::optional<MailResponse> TryParseMailList(std::string_view info);
    /// What a take's reply says: its text, or the "message" of a JSON reply, or the unreadable-reply text.
    static std::string TryReadClaimResult(std::string_view info);
    /// The whole number of a gold field: 0 for one that is empty, not a number or below 0.
    static int32_t ParseGold(std::string_view text);
    /// A count as a badge says it: nothing below 1, "99+" from 100.
    static std::string BadgeLabel(int32_t count);

    int32_t InboxCount() const { return _inboxCount; }
    int32_t ReadCount() const { return _readCount; }
    int32_t OutgoingCount() const { return _outgoingCount; }

    Ref<Object> panel_maile;
    Ref<Object> button_mail;
    Ref<Object> panel_mail;
    Ref<Object> mail_vhod;
    Ref<Object> mail_read;
    Ref<Object> mail_ishod;
    Ref<Object> mail_go;
    Ref<Object> panel_info_massage;
    Ref<Object> opisanie_pisma;
    Ref<Label> name_massage;
    Ref<Label> opisanie_massag;
    Ref<Button> buttonZabrat;
    Ref<Button> button_delete_massage_mail;
    Ref<Object> buttonPrefabMassage;
    Ref<Object> buttonParentMassage;
    Ref<Object> mailItemPrefab;
    Ref<Object> mailItemsParent;
    Asset<Sprite> goldIcon;
    Ref<Object> badgeInbox;
    Ref<Label> badgeInboxText;
    Ref<Object> badgeRead;
    Ref<Label> badgeReadText;
    Ref<Object> badgeOutgoing;
    Ref<Label> badgeOutgoingText;
    Ref<InputField> Input_name_player_rec;
    Ref<InputField> Input_text;
    Ref<InputField> Input_text_mony;
    Ref<Label> feeHintText;
    /// Says that the folder on show has no letters.
    Ref<Label> emptyText;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

    void TryRegisterClientHandlers();
    void ShowTab(const Ref<Object>& part);
    /// Whether the list on the screen is of this folder: an incoming one, or the sent letters.
    bool ShowsList(bool outgoing) const;

    void Accept_incoming_letters_1(std::string_view info);
    void CountIncoming(const MailResponse& list);
    void ClearMailList();
    void DestroyAllListChildren();
    void RefreshEmptyLine();
    void CreateRow(const Mail& letter, bool outgoing);
    std::vector<MailInformation*> Rows() const;
    MailInformation* FindRow(int32_t id) const;
    void RemoveMailFromList(int32_t id);
    void OpenNextMail(int32_t excludeId);
    void SelectMail(const MailInformation& row);
    void OnMailButtonClick(MailInformation& row);
    void OnMailButtonClick_1(MailInformation& row);
    void ShowLetter(const MailInformation& row);
    void BuildMailItems(const MailInformation* row);
    void AddMailItem(const Asset<Sprite>& sprite, std::function<std::string()> name, int32_t count, int32_t paint);
    void AddItemAttachment(std::string_view itemName, int32_t count, int32_t paint);
    void SetActionButton(std::string_view labelKey, std::function<void()> action);
    void SetDeleteButton(int32_t id);

    int CountMailButtons() const;
    int CountCurrentTab(int readBucket) const;
    void RefreshMailNotification();
    void RefreshTabBadges();
    static void ApplyTabBadge(const Ref<Object>& badge, const Ref<Label>& label, int32_t count);
    static void SetJournalMailCount(int32_t count);
    static void ShowMailError(const NoticeText& text);
    void ClearComposeFields();

    int32_t _inboxCount = 0;
    int32_t _readCount = 0;
    int32_t _outgoingCount = 0;
    std::optional<std::string> _incomingCache;
    double _incomingCacheAt = -1000;
    std::set<int32_t> _pendingBulkDeleteIds;
    std::set<int32_t> _pendingBulkMarkReadIds;
    bool _readTab = false;
    bool _outgoingTab = false;
    bool _badgeOnlyRequest = false;
    bool _registered = false;
};

}  // namespace cinder
