/*
 * Runs the mail window: its folders, rows, open letter and the taking, marking and deleting of
 * letters. A tab method sets the tab flags, shows its part and asks for a list; the reply is
 * parsed into rows, and a tap on a row opens its letter. Requests that change a letter carry its
 * id, and their replies invalidate the cached incoming list before anything else. Badge counts
 * come from the server's counts, from whole lists or, after a change, from the rows that remain.
 * Bulk operations remove rows at once and remember their ids, so that later replies do not repeat
 * the work.
 */
#include "client/progression/mail/game_mail_ui.h"

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notice_text.h"
#include "client/progression/economy/game_economy_client.h"
#include "client/progression/mail/mail_information.h"
#include "client/progression/mail/mail_letter.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/social/mail.h"

namespace cinder {
namespace {

/// Takes an object out of its list at once, so that nothing counts it any more, and destroys it.
void Discard(Object& object) {
    object.SetActive(false);
    // Loops that empty a container while its ChildCount is above 0 end because the child is
    // detached here, without waiting for its destruction.
    object.SetParent(nullptr, Keep::LocalPlacement);
    object.Destroy();
}

// Shows a translated text with its arguments. The key and arguments are copied into the callback,
// so it can build the text again after the letter they came from is gone. Pass strings rather than
// views as arguments, since a copied view would still point at the old text.
template <class... Args>
void Say(const Ref<Label>& label, std::string_view key, Args... arguments) {
    if (Label* text = label.Get()) {
        LocalizedText::Show(*text, [key = std::string(key), arguments...] { return L::T(key, arguments...); });
    }
}

/// A take's reply in JSON.
struct ClaimResultMessage {
    std::string message;

    static void Fields(auto& field, auto& self) { field("message", self.message); }
};

bool IsPresent(const Ref<Object>& object) {
    return object && object->IsActiveSelf();
}

}  // namespace

// Registers members under string names. The compiler does not tie a string to its member, so
// renaming a member leaves the registered name as it was.
void GameMailUI::Describe(TypeBuilder<GameMailUI>& type) {
    type.Field("panel_maile", &GameMailUI::panel_maile);
    type.Field("button_mail", &GameMailUI::button_mail);
    type.Field("panel_mail", &GameMailUI::panel_mail);
    type.Field("mail_vhod", &GameMailUI::mail_vhod);
    type.Field("mail_read", &GameMailUI::mail_read);
    type.Field("mail_ishod", &GameMailUI::mail_ishod);
    type.Field("mail_go", &GameMailUI::mail_go);
    type.Field("panel_info_massage", &GameMailUI::panel_info_massage);
    type.Field("opisanie_pisma", &GameMailUI::opisanie_pisma);
    type.Field("name_massage", &GameMailUI::name_massage);
    type.Field("opisanie_massag", &GameMailUI::opisanie_massag);
    type.Field("buttonZabrat", &GameMailUI::buttonZabrat);
    type.Field("button_delete_massage_mail", &GameMailUI::button_delete_massage_mail);
    type.Field("buttonPrefabMassage", &GameMailUI::buttonPrefabMassage);
    type.Field("buttonParentMassage", &GameMailUI::buttonParentMassage);
    type.Field("mailItemPrefab", &GameMailUI::mailItemPrefab);
    type.Field("mailItemsParent", &GameMailUI::mailItemsParent);
    type.Field("goldIcon", &GameMailUI::goldIcon);
    type.Field("badgeInbox", &GameMailUI::badgeInbox);
    type.Field("badgeInboxText", &GameMailUI::badgeInboxText);
    type.Field("badgeRead", &GameMailUI::badgeRead);
    type.Field("badgeReadText", &GameMailUI::badgeReadText);
    type.Field("badgeOutgoing", &GameMailUI::badgeOutgoing);
    type.Field("badgeOutgoingText", &GameMailUI::badgeOutgoingText);
    type.Field("Input_name_player_rec", &GameMailUI::Input_name_player_rec);
    type.Field("Input_text", &GameMailUI::Input_text);
    type.Field("Input_text_mony", &GameMailUI::Input_text_mony);
    type.Field("feeHintText", &GameMailUI::feeHintText);
    type.Field("emptyText", &GameMailUI::emptyText);
    type.Method("Mail_vhod", &GameMailUI::Mail_vhod);
    type.Method("Mail_read", &GameMailUI::Mail_read);
    type.Method("Mail_ishod", &GameMailUI::Mail_ishod);
    type.Method("Mail_go", &GameMailUI::Mail_go);
    type.Method("MarkAllRead", &GameMailUI::MarkAllRead);
    type.Method("DeleteAllRead", &GameMailUI::DeleteAllRead);
    type.Method("Mail_massage_delete_all", &GameMailUI::Mail_massage_delete_all);
    type.Method("InvalidateIncomingCache", &GameMailUI::InvalidateIncomingCache);
    type.Method("Seand_maill", &GameMailUI::Seand_maill);
    type.Method("ShowFolders", &GameMailUI::ShowFolders);
}

void GameMailUI::OnCreate() {
    if (!ClaimInstance(Instance, *this)) return;
    TryRegisterClientHandlers();
}

void GameMailUI::OnStart() {
    TryRegisterClientHandlers();
}

void GameMailUI::OnEnable() {
    TryRegisterClientHandlers();
}

void GameMailUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

// Called from creation, start and enabling, because the input field may not be set at the first of
// them. The flag is raised only after subscribing, so a call without the field can be repeated
// later, and a call after success adds no second handler.
void GameMailUI::TryRegisterClientHandlers() {
    if (_registered || !Input_text_mony) return;
    Input_text_mony->OnValueChanged.Subscribe(*this, [this](const std::string& text) { OnMonyChanged(text); });
    _registered = true;
}

bool GameMailUI::IsOpen() const {
    return panel_maile && panel_maile->IsActive();
}

// The folders

void GameMailUI::ShowFolders() {
    SetShown(panel_maile, true);
    SetShown(button_mail, true);
    // Hiding panel_mail also makes ShowsList false for both directions, so a list that arrives
    // while the folders are shown updates the badges and builds no rows.
    for (const Ref<Object>* part : {&panel_mail, &opisanie_pisma, &mail_vhod, &mail_read, &mail_ishod, &mail_go}) {
        SetShown(*part, false);
    }
}

void GameMailUI::Close() {
    // Hides the outer panel alone; the tab flags, the rows and the inner panels keep their state.
    SetShown(panel_maile, false);
}

// Switches the window to one folder. Old rows go before the new list is requested, so letters of
// the previous folder are not left standing while the reply is on its way.
void GameMailUI::ShowTab(const Ref<Object>& part) {
    SetShown(panel_mail, true);
    for (const Ref<Object>* other : {&opisanie_pisma, &button_mail, &mail_vhod, &mail_read, &mail_ishod, &mail_go}) {
        if (other->Get() != part.Get()) SetShown(*other, false);
    }
    SetShown(part, true);
    ClearMailList();
    // Until the reply is handled it is unknown whether the folder is empty, so the line stays
    // hidden; RefreshEmptyLine decides later.
    if (emptyText) emptyText->Owner().SetActive(false);
}

void GameMailUI::Mail_vhod() {
    // The flags and the panel have to be set before the request: a cached list is handled inside
    // that call, and it reads them to decide whether to build rows and which letters to take.
    _readTab = false;
    _outgoingTab = false;
    ShowTab(mail_vhod);
    Accept_incoming_letters();
}

void GameMailUI::Mail_read() {
    _readTab = true;
    _outgoingTab = false;
    ShowTab(mail_read);
    Accept_incoming_letters();
}

void GameMailUI::Mail_ishod() {
    // _readTab keeps its former value here, which is why code that tells the three folders apart
    // has to test _outgoingTab first.
    _outgoingTab = true;
    ShowTab(mail_ishod);
    Accept_outgoing_letters();
}

void GameMailUI::Mail_go() {
    for (const Ref<Object>* part : {&button_mail, &mail_vhod, &mail_read, &mail_ishod}) SetShown(*part, false);
    SetShown(mail_go, true);
}

// Tells whether a list of this direction may be drawn now. Replies ask this on arrival, since the
// player can change folders while a request is under way.
bool GameMailUI::ShowsList(bool outgoing) const {
    return IsPresent(panel_mail) && _outgoingTab == outgoing;
}

// Requests

void GameMailUI::Accept_incoming_letters() {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    // Clears a mark left by an earlier count-only request, so that the list asked for here may
    // fill the rows.
    _badgeOnlyRequest = false;
    if (_incomingCache && Time::RealNow() - _incomingCacheAt < IncomingCacheSeconds) {
        // The view passed on points into the cached string, so the cache must not be replaced or
        // cleared while this call runs.
        return Accept_incoming_letters_1(*_incomingCache);
    }
    client->SendPacket(MessageId::MailIncomingListRequest);
}

// Asks for the incoming list just to count it. The cache is passed over, and the flag tells the
// reply handler to leave the rows alone.
void GameMailUI::Accept_incoming_letters_badge_only() {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    _badgeOnlyRequest = true;
    client->SendPacket(MessageId::MailIncomingListRequest);
}

void GameMailUI::Accept_outgoing_letters() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPacket(MessageId::MailOutgoingListRequest);
}

void GameMailUI::Mail_massage_delete(int32_t id) {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(MailDeleteRequestMsg{.id = id});
}

void GameMailUI::Mail_take(int32_t id) {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(MailTakeRequestMsg{.id = id});
}

void GameMailUI::MarkRead(int32_t id) {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(MailMarkReadRequestMsg{.id = id});
}

void GameMailUI::RequestMailCounts() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPacket(MessageId::MailCountsRequest);
}

// The incoming lists

void GameMailUI::OnIncomingList(const MailIncomingListResponseMsg& reply) {
    OnIncomingListFromServer(reply.info);
}

void GameMailUI::OnIncomingListFromServer(std::string_view info) {
    // The raw text is kept, not the parsed letters: the inbox and read folders come from the same
    // list, so a switch between them within the cache time needs no new request.
    _incomingCache = std::string(info);
    _incomingCacheAt = Time::RealNow();
    Accept_incoming_letters_1(info);
}

// Handles an incoming list from the server or from the cache. The count-only flag is taken and
// cleared by the first list handled, because the exchange is evaluated before the check of the
// shown folder. Counts are refreshed from a readable list even when the rows are left alone.
void GameMailUI::Accept_incoming_letters_1(std::string_view info) {
    // A reply that only counts, or one for a folder that is no longer shown, leaves the rows alone.
    const bool countsOnly = std::exchange(_badgeOnlyRequest, false) || !ShowsList(false);
    if (info == kNoLetters) {
        if (!countsOnly) {
            ClearMailList();
            RefreshEmptyLine();
        }
        _inboxCount = 0;
        _readCount = 0;
        SetJournalMailCount(0);
        RefreshTabBadges();
        return;
    }
    // This answer says that the sender's user name was not found. It is not a list, so it is
    // logged, and the rows and counts stay as they are.
    if (info == "Имя пользователя отправителя не найдено") {
        Log::Info("[Mail] {}", info);
        return;
    }
    const std::optional<MailResponse> list = TryParseMailList(info);
    // Leaves before anything is cleared, so an unreadable reply keeps the present rows and badges.
    if (!list) return ShowMailError(NoticeText(kLoadFailed));
    if (!countsOnly) {
        ClearMailList();
        for (const std::optional<Mail>& letter : *list->mails) {
            // A null entry counts among the inbox, but there is no letter to show.
            if (letter && Mail::IsReadBucket(letter) == _readTab) CreateRow(*letter, false);
        }
        RefreshEmptyLine();
    }
    CountIncoming(*list);
    SetJournalMailCount(_inboxCount);
    RefreshTabBadges();
}

// Splits the whole list into two counts, whichever folder is open. With three letters, one of them
// in the read bucket, _readCount becomes 1 and _inboxCount 2.
void GameMailUI::CountIncoming(const MailResponse& list) {
    _readCount = 0;
    _inboxCount = 0;
    for (const std::optional<Mail>& letter : *list.mails) ++(Mail::IsReadBucket(letter) ? _readCount : _inboxCount);
}

// The outgoing counterpart: the count is updated for any readable list, the rows only while the
// outgoing folder is shown. An unreadable list changes neither.
void GameMailUI::Accept_outgoing_letters_1(std::string_view info) {
    const bool countsOnly = !ShowsList(true);
    if (info == kNoLetters) {
        if (!countsOnly) {
            DestroyAllListChildren();
            RefreshEmptyLine();
        }
        _outgoingCount = 0;
        RefreshTabBadges();
        return;
    }
    const std::optional<MailResponse> list = TryParseMailList(info);
    if (!list) return ShowMailError(NoticeText(kLoadFailed));
    _outgoingCount = static_cast<int32_t>(list->mails->size());
    RefreshTabBadges();
    if (countsOnly) return;
    DestroyAllListChildren();
    for (const std::optional<Mail>& letter : *list->mails) {
        if (letter) CreateRow(*letter, true);
    }
    RefreshEmptyLine();
}

std::optional<MailResponse> GameMailUI::TryParseMailList(std::string_view info) {
    // Replies can also be plain sentences, so text that is blank or does not begin with a brace is
    // turned away before it reaches the JSON parser.
    if (IsBlank(info) || !TrimStart(info, " \t\r\n").starts_with('{')) return std::nullopt;
    Result<MailResponse> list = FromJson<MailResponse>(info);
    // A result is returned only when mails is set; callers rely on this and dereference it without
    // a check of their own.
    if (!list || !list->mails) return std::nullopt;
    return std::move(*list);
}

// The rows

void GameMailUI::ClearMailList() {
    if (!buttonParentMassage) return;
    // Rows are gathered first, because Discard detaches them and would change the list of children
    // during the walk. Children without a Button are kept.
    std::vector<Object*> rows;
    for (Object& child : buttonParentMassage->Children()) {
        if (child.Get<Button>()) rows.push_back(&child);
    }
    for (Object* row : rows) Discard(*row);
}

// Unlike ClearMailList, this removes every child of the container, whether or not it has a Button.
void GameMailUI::DestroyAllListChildren() {
    if (!buttonParentMassage) return;
    while (buttonParentMassage->ChildCount() > 0) Discard(buttonParentMassage->Child(0));
}

void GameMailUI::RefreshEmptyLine() {
    if (!emptyText) return;
    // Asking about the current direction makes this a check that the list panel is active; the
    // line then shows only if no rows are left.
    const bool empty = ShowsList(_outgoingTab) && Rows().empty();
    emptyText->Owner().SetActive(empty);
    if (!empty) return;
    LocalizedText::Bind(*emptyText, _outgoingTab ? "mail.empty_sent"
                                    : _readTab   ? "mail.empty_read"
                                                 : "mail.empty_inbox");
}

// Clones the prefab into a row and ties the letter to its button. A clone without a Button gets no
// MailInformation and is therefore passed over by Rows().
void GameMailUI::CreateRow(const Mail& letter, bool outgoing) {
    if (!buttonPrefabMassage || !buttonParentMassage) return;
    Object& object = buttonPrefabMassage->Clone(buttonParentMassage.Get());
    object.SetName("Row");
    object.SetActive(true);
    if (Label* label = object.FindInChildren<Label>(Include::Inactive)) {
        label->SetText(outgoing ? letter.receiver : letter.sender);
    }
    Button* button = object.Get<Button>();
    if (!button) return;
    auto& row = object.GetOrAdd<MailInformation>();
    row.letter = letter;
    // Sent letters use the same row type, but is_read is reset and the unread look is switched
    // off, so the recipient's reading does not show here.
    if (outgoing) row.letter.is_read = 0;
    row.RefreshPresentation(!outgoing && !Mail::IsReadBucket(letter.is_read, letter.give_mony));
    // The click holds a reference to the row and checks it first, so a row that has been destroyed
    // is not opened.
    button->OnClick.Subscribe(*this, [this, outgoing, target = Ref<MailInformation>(row)] {
        if (!target) return;
        if (outgoing) {
            OnMailButtonClick_1(*target);
        } else {
            OnMailButtonClick(*target);
        }
    });
}

// The list container is the only record of the letters shown. The pointers are good only until
// their rows are discarded, so callers ask again instead of storing them.
std::vector<MailInformation*> GameMailUI::Rows() const {
    std::vector<MailInformation*> rows;
    if (!buttonParentMassage) return rows;
    for (Object& child : buttonParentMassage->Children()) {
        if (auto* row = child.Get<MailInformation>(); row && child.Get<Button>()) rows.push_back(row);
    }
    return rows;
}

MailInformation* GameMailUI::FindRow(int32_t id) const {
    for (MailInformation* row : Rows()) {
        if (row->letter.id == id) return row;
    }
    return nullptr;
}

void GameMailUI::RemoveMailFromList(int32_t id) {
    if (MailInformation* row = FindRow(id)) Discard(row->Owner());
    RefreshEmptyLine();
}

// Opens the first row with another id, in list order, or closes the letter when there is none. The
// exclusion still matters after the row's removal, because RemoveMailFromList takes out only the
// first row with that id.
void GameMailUI::OpenNextMail(int32_t excludeId) {
    for (MailInformation* row : Rows()) {
        if (row->letter.id != excludeId) return OnMailButtonClick(*row);
    }
    SetShown(opisanie_pisma, false);
}

void GameMailUI::SelectMail(const MailInformation& selected) {
    for (MailInformation* row : Rows()) row->SetSelected(row == &selected);
}

// The letter

void GameMailUI::ShowLetter(const MailInformation& row) {
    SelectMail(row);
    SetShown(panel_info_massage, true);
    if (opisanie_massag) opisanie_massag->SetText(row.letter.body);
    BuildMailItems(&row);
}

// Opens an incoming letter and chooses its buttons. A give_mony of 0 offers the take, even if
// is_read is also 0; otherwise an is_read of 0 offers marking as read. In both cases deleting is
// hidden. A letter that fits neither case shows only the delete button.
void GameMailUI::OnMailButtonClick(MailInformation& row) {
    ShowLetter(row);
    const Mail& letter = row.letter;
    Say(name_massage, "mail.header_from", letter.timestamp, letter.sender);
    if (buttonZabrat) buttonZabrat->Owner().SetActive(false);
    if (button_delete_massage_mail) button_delete_massage_mail->Owner().SetActive(true);
    // The button actions capture the id and not the row, which may be discarded before the player
    // presses.
    const int32_t id = letter.id;
    if (letter.give_mony == 0) {
        SetActionButton("dungeon.claim_reward", [this, id] { Mail_take(id); });
        if (button_delete_massage_mail) button_delete_massage_mail->Owner().SetActive(false);
    } else if (letter.is_read == 0) {
        SetActionButton("mail.read_button", [this, id] { MarkRead(id); });
        if (button_delete_massage_mail) button_delete_massage_mail->Owner().SetActive(false);
    }
    SetShown(opisanie_pisma, true);
    SetDeleteButton(id);
}

// A sent letter has nothing to take or mark, so the action button is hidden and deleting is
// offered at once.
void GameMailUI::OnMailButtonClick_1(MailInformation& row) {
    ShowLetter(row);
    Say(name_massage, "mail.header_to", row.letter.timestamp, row.letter.receiver);
    if (buttonZabrat) buttonZabrat->Owner().SetActive(false);
    SetShown(opisanie_pisma, true);
    if (button_delete_massage_mail) button_delete_massage_mail->Owner().SetActive(true);
    SetDeleteButton(row.letter.id);
}

void GameMailUI::SetActionButton(std::string_view labelKey, std::function<void()> action) {
    Button* button = buttonZabrat.Get();
    if (!button) return;
    button->Owner().SetActive(true);
    if (Label* label = button->Owner().FindInChildren<Label>(Include::Inactive)) LocalizedText::Bind(*label, labelKey);
    // One button serves all letters. Without the reset, a press would also run the actions of the
    // letters opened before.
    button->OnClick.Reset();
    button->OnClick.Subscribe(*this, std::move(action));
}

void GameMailUI::SetDeleteButton(int32_t id) {
    Button* button = button_delete_massage_mail.Get();
    if (!button) return;
    // Cleared for the same reason: otherwise one press would ask to delete every letter opened so
    // far.
    button->OnClick.Reset();
    button->OnClick.Subscribe(*this, [this, id] { Mail_massage_delete(id); });
}

// Rebuilds the attachments: gold first, then items. The single item fields count only when the
// items list is empty. For example, mony 50, an empty list and one named item give two entries; if
// the list has entries, the single item is ignored even when none of them can be shown.
void GameMailUI::BuildMailItems(const MailInformation* row) {
    if (!mailItemsParent) return;
    while (mailItemsParent->ChildCount() > 0) Discard(mailItemsParent->Child(0));
    if (!mailItemPrefab || !row) return;
    const Mail& letter = row->letter;
    if (letter.mony > 0) AddMailItem(goldIcon, [] { return L::T("mail.gold_title"); }, letter.mony, 0);
    if (!letter.items.empty()) {
        for (const std::optional<MailItem>& item : letter.items) {
            if (item && !item->item_name.empty() && item->item_count > 0) {
                AddItemAttachment(item->item_name, item->item_count, item->paint_color);
            }
        }
    } else if (!letter.item_name.empty() && letter.item_count >= 1) {
        AddItemAttachment(letter.item_name, letter.item_count, letter.paint_color);
    }
}

void GameMailUI::AddItemAttachment(std::string_view itemName, int32_t count, int32_t paint) {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    const TcpGameClient::ItemAsset asset = client ? client->GetItem(itemName) : nullptr;
    Asset<Sprite> sprite = asset ? asset->icon.Get() : Asset<Sprite>();
    // The name is handed over as a function, so it can be asked for again later. The key is copied
    // because itemName is only a view. An unknown item shows this key and an empty sprite.
    auto name = [asset, key = std::string(itemName)] {
        return asset ? ItemNaming::GetDisplayName(asset->itemInfo) : key;
    };
    AddMailItem(sprite, std::move(name), count, paint);
}

void GameMailUI::AddMailItem(const Asset<Sprite>& sprite, std::function<std::string()> name, int32_t count,
                             int32_t paint) {
    Object& object = mailItemPrefab->Clone(mailItemsParent.Get());
    object.SetActive(true);
    if (auto* view = object.Get<MailItemView>()) view->Set(sprite, std::move(name), count, paint);
}

// Taking, marking read and deleting

std::string GameMailUI::TryReadClaimResult(std::string_view info) {
    const std::string unreadable(MailClaimResult::kUnreadable);
    if (IsBlank(info)) return unreadable;
    const std::string message = Trim(info);
    if (message.starts_with('{')) {
        const Result<ClaimResultMessage> document = FromJson<ClaimResultMessage>(message);
        if (!document || IsBlank(document->message)) return unreadable;
        return document->message;
    }
    if (message.starts_with('<') || message.starts_with('[')) return unreadable;
    return message;
}

void GameMailUI::Mail_take_1(std::string_view info, int32_t id) {
    // The cached list still describes the letter as it was before the take; without this,
    // reopening the folder within the cache time would bring it back.
    InvalidateIncomingCache();
    const std::string message = TryReadClaimResult(info);
    if (MailClaimResult::IsSuccess(message)) {
        RemoveMailFromList(id);
        OpenNextMail(id);
        // Some of it did not fit: the player learns what.
        if (message != MailClaimResult::kTaken) ShowMailError(NoticeText::FromServer(message));
    } else {
        // After a failure the row and the open letter stay, so the take can be tried again.
        ShowMailError(NoticeText::FromServer(message));
    }
    RefreshMailNotification();
}

void GameMailUI::Mail_markread_1(std::string_view info, int32_t id) {
    InvalidateIncomingCache();
    // The id is taken out of the pending set before the reply is judged, so a failed reply does
    // not leave it behind to affect a later one for the same letter.
    const bool bulk = _pendingBulkMarkReadIds.erase(id) > 0;
    if (Trim(info) != "Письмо прочитано.") return ShowMailError(NoticeText(kMarkReadFailed));
    // The bulk operation has removed its rows and closed the letter already.
    if (bulk) return;
    // The row leaves the list first; the recount at the end works from the rows that remain.
    RemoveMailFromList(id);
    OpenNextMail(id);
    if (buttonZabrat) buttonZabrat->Owner().SetActive(false);
    RefreshMailNotification();
}

void GameMailUI::Mail_massage_delete_1(std::string_view info, int32_t id) {
    InvalidateIncomingCache();
    Log::Info("[Mail] {}", info);
    // The bulk operation has already removed this row and refreshed the counts, so its replies end
    // here and do not raise a notice for each letter.
    if (_pendingBulkDeleteIds.erase(id) > 0) return;
    if (info == "Письмо отправителя успешно удалено" || info == "Письмо получателя успешно удалено" ||
        info == "Письмо успешно удалено и отправителем, и получателем") {
        ShowMailError(NoticeText::Of("mail.deleted_success"));
    } else if (info == "Отсутствуют обязательные параметры: имя пользователя или ID сообщения") {
        // Refused: the letter stays where it is.
        return ShowMailError(NoticeText::Of("mail.missing_delete_params"));
    }
    RemoveMailFromList(id);
    SetShown(panel_info_massage, false);
    RefreshMailNotification();
}

// Bulk operations

void GameMailUI::Mail_massage_delete_all(std::string_view /*unused*/) {
    std::vector<MailInformation*> taken;
    for (MailInformation* row : Rows()) {
        if (_outgoingTab || row->letter.give_mony != 0) taken.push_back(row);
    }
    for (MailInformation* row : taken) {
        // The id has to be read before Discard, since the row's data goes with its object.
        const int32_t id = row->letter.id;
        // Recorded before the request is sent, so that the reply is recognised as part of the bulk
        // operation.
        _pendingBulkDeleteIds.insert(id);
        Discard(row->Owner());
        Mail_massage_delete(id);
    }
    if (taken.empty()) return;
    SetShown(panel_info_massage, false);
    RefreshEmptyLine();
    RefreshMailNotification();
}

// Works on the rows listed now and does not fetch the folder, so read letters that have no row are
// not touched.
void GameMailUI::DeleteAllRead() {
    std::vector<MailInformation*> taken;
    for (MailInformation* row : Rows()) {
        if (Mail::IsReadBucket(row->letter.is_read, row->letter.give_mony)) taken.push_back(row);
    }
    for (MailInformation* row : taken) {
        const int32_t id = row->letter.id;
        _pendingBulkDeleteIds.insert(id);
        Discard(row->Owner());
        Mail_massage_delete(id);
    }
    SetShown(opisanie_pisma, false);
    RefreshEmptyLine();
    RefreshMailNotification();
}

// Marks the listed unread letters and removes their rows without waiting for the replies. Letters
// with give_mony 0 are left, as opening them offers the take instead of marking.
void GameMailUI::MarkAllRead() {
    std::vector<MailInformation*> taken;
    for (MailInformation* row : Rows()) {
        if (row->letter.is_read == 0 && row->letter.give_mony != 0) taken.push_back(row);
    }
    for (MailInformation* row : taken) {
        const int32_t id = row->letter.id;
        _pendingBulkMarkReadIds.insert(id);
        MarkRead(id);
        Discard(row->Owner());
    }
    SetShown(opisanie_pisma, false);
    RefreshEmptyLine();
    RefreshMailNotification();
}

// Counts

void GameMailUI::OnMailCounts(const MailCountsResponseMsg& counts) {
    // A negative inbox count means that these counts cannot be used. Both lists are requested
    // instead and counted on arrival, the incoming one without touching its rows.
    if (counts.inbox < 0) {
        Accept_incoming_letters_badge_only();
        Accept_outgoing_letters();
        return;
    }
    _inboxCount = counts.inbox;
    _readCount = counts.read;
    _outgoingCount = counts.outgoing;
    SetJournalMailCount(_inboxCount);
    RefreshTabBadges();
}

int GameMailUI::CountMailButtons() const {
    return static_cast<int>(Rows().size());
}

// A readBucket of 1 counts the rows in the read bucket; any other value counts the rest.
int GameMailUI::CountCurrentTab(int readBucket) const {
    int count = 0;
    for (const MailInformation* row : Rows()) {
        if (Mail::IsReadBucket(row->letter.is_read, row->letter.give_mony) == (readBucket == 1)) ++count;
    }
    return count;
}

// Recounts just the open folder from its rows, while the other counts keep their last values. Call
// it after rows are removed, or the badge would still include them.
void GameMailUI::RefreshMailNotification() {
    if (_outgoingTab) {
        _outgoingCount = CountMailButtons();
    } else if (_readTab) {
        _readCount = CountCurrentTab(1);
    } else {
        _inboxCount = CountCurrentTab(0);
    }
    if (!_outgoingTab) SetJournalMailCount(_inboxCount);
    RefreshTabBadges();
}

// Gives the badge text: 0 gives an empty text, 99 gives 99, and from 100 on it stays at 99+ so
// that the badge does not grow.
std::string GameMailUI::BadgeLabel(int32_t count) {
    if (count < 1) return "";
    return count < 100 ? std::to_string(count) : "99+";
}

void GameMailUI::ApplyTabBadge(const Ref<Object>& badge, const Ref<Label>& label, int32_t count) {
    SetShown(badge, count > 0);
    if (label) label->SetText(BadgeLabel(count));
}

void GameMailUI::RefreshTabBadges() {
    ApplyTabBadge(badgeInbox, badgeInboxText, _inboxCount);
    ApplyTabBadge(badgeRead, badgeReadText, _readCount);
    ApplyTabBadge(badgeOutgoing, badgeOutgoingText, _outgoingCount);
}

// The journal shows the inbox count alone. Without a journal the number is dropped here, while
// _inboxCount still keeps it for the tab badge.
void GameMailUI::SetJournalMailCount(int32_t count) {
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->SetMailNotificationCount(count);
}

// Despite its name this carries good news too, such as the notice of a successful deletion.
// Without a journal nothing is shown.
void GameMailUI::ShowMailError(const NoticeText& text) {
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->PanelYvedJournalEn(text);
}

}  // namespace cinder
