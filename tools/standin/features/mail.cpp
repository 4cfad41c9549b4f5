// Mail between characters, kept by the stand-in across its restarts: letters with gold and items, read and taken, and
// deleted by each side apart. A character finds a welcome letter from the camp with a gift to take the first time he
// opens his mail.

#include "shared/protocol/messages/social/mail.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/json.h"
#include "base/text.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/features/made_up_names.h"
#include "tools/standin/features/mail.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Sent in place of the JSON when a list would be empty.
constexpr std::string_view kNoLetters = "Сообщения не найдены";
constexpr std::string_view kWelcomeSender = "Лагерь";
constexpr int32_t kWelcomeGold = 500;
constexpr std::string_view kWelcomeItem = "Аптечка";
// The text promises two kits, so it must change together with the item count in Welcome.
constexpr struct {
    std::string_view russian, english;
} kWelcomeText = {"Добро пожаловать в лагерь! Здесь немного золота и две аптечки на первое время.",
                  "Welcome to the camp! Here is some gold and two First aid kits to start with."};
// Counted for each pair of sender and receiver. The refusal in Send spells the number out, so
// change both.
constexpr int32_t kLettersToOnePlayer = 10;

// One letter serves both sides: the receiver's inbox and the sender's outgoing list are two views
// of the same record, each hidden by its own deletion flag.
struct StoredLetter {
    int32_t id = 0;
    std::string sender;
    std::string receiver;
    std::string body;
    int32_t mony = 0;
    // True from the start for a letter with nothing attached, so that such a letter counts as done
    // once it is read.
    bool taken = false;
    bool read = false;
    std::vector<MailItem> items;
    std::string timestamp;
    bool deletedBySender = false;
    bool deletedByReceiver = false;
    /// The camp's welcome letter, whose sender and text are said in the reader's language whenever it is listed.
    bool welcome = false;

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("sender", self.sender);
        field("receiver", self.receiver);
        field("body", self.body);
        field("mony", self.mony);
        field("taken", self.taken);
        field("read", self.read);
        field("items", self.items);
        field("timestamp", self.timestamp);
        field("deletedBySender", self.deletedBySender);
        field("deletedByReceiver", self.deletedByReceiver);
        field("welcome", self.welcome);
    }

    bool HasAttachments() const { return mony > 0 || !items.empty(); }
};

// The letters of all characters in one list, in order of posting. Inboxes and outgoing lists are
// filtered from it on each request.
struct PostOffice {
    static constexpr std::string_view kSavedAs = "mail";

    // Kept beside the letters rather than worked out from them, so a deleted letter's id isn't
    // given out again: after letters 1, 2 and 3, with 3 erased, the next is still 4.
    int32_t lastId = 0;
    std::vector<StoredLetter> letters;

    static void Fields(auto& field, auto& self) {
        field("lastId", self.lastId);
        field("letters", self.letters);
    }
};

/// Whether the character has had the camp's welcome letter.
struct Welcomed {
    // Kept apart from the letters, so that deleting the welcome letter doesn't bring a second one.
    static constexpr std::string_view kSavedAs = "mailWelcomed";

    bool done = false;

    static void Fields(auto& field, auto& self) { field("done", self.done); }
};

// The server's UTC time, cut down to the minute and padded with zeros: five past nine and 59
// seconds gives 09:05.
std::string Timestamp(const StandIn& server) {
    using namespace std::chrono;
    const auto now = server.UtcNow();
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{floor<minutes>(now - day)};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", int{date.year()}, unsigned{date.month()}, unsigned{date.day()},
                       time.hours().count(), time.minutes().count());
}

// Sets the id, the timestamp and the taken flag itself, whatever the caller put there. The
// reference that it returns points into the vector and holds only until letters are next added or
// erased.
StoredLetter& Post(StandIn& server, StoredLetter letter) {
    auto& office = server.State<PostOffice>();
    letter.id = ++office.lastId;
    letter.timestamp = Timestamp(server);
    // Nothing is left to take from a letter without attachments.
    letter.taken = !letter.HasAttachments();
    return office.letters.emplace_back(std::move(letter));
}

// Posts the gift once per character. Both the incoming list and the counts call it first, so the
// letter is there whichever the client asks for first.
void Welcome(StandIn& server, Character& character) {
    bool& done = character.State<Welcomed>().done;
    if (done) return;
    done = true;
    Post(server, {.sender = std::string(kWelcomeSender),
                  .receiver = character.name,
                  .body = std::string(kWelcomeText.russian),
                  .mony = kWelcomeGold,
                  .items = {{.item_name = std::string(kWelcomeItem), .item_count = 2}},
                  .welcome = true});
}

/// A letter as its reader gets it: the camp's welcome in the language that he reads now, and the stand-in's own people
/// by the names that he knows them by.
Mail AsListed(StandIn& server, const StoredLetter& letter, Peer& player) {
    Character& reader = *player.character;
    Mail mail{.id = letter.id,
              .receiver = NameAs(server, player, letter.receiver),
              .sender = NameAs(server, player, letter.sender),
              .body = letter.body,
              .mony = letter.mony,
              .give_mony = letter.taken ? 1 : 0,
              .items = {letter.items.begin(), letter.items.end()},
              .is_read = letter.read ? 1 : 0,
              .timestamp = letter.timestamp};
    if (letter.welcome) {
        mail.sender = std::string(InLanguageOf(reader, kWelcomeSender, "Camp"));
        mail.body = std::string(InLanguageOf(reader, kWelcomeText.russian, kWelcomeText.english));
    }
    return mail;
}

// Besides filtering lists, this decides whether a character may take a letter or mark it read: an
// id that belongs to someone else, or a letter that he has deleted, is answered as not found.
bool IsInbox(const StoredLetter& letter, std::string_view name) {
    return !letter.deletedByReceiver && EqualsIgnoreCase(letter.receiver, name);
}

bool IsSent(const StoredLetter& letter, std::string_view name) {
    return !letter.deletedBySender && EqualsIgnoreCase(letter.sender, name);
}

// Gives either JSON or the plain phrase for an empty list, and both travel in the same info field.
std::string ListOf(StandIn& server, Peer& player, bool outgoing) {
    const std::string& name = player.character->name;
    // The list is filled in at once, because the loop and the test for emptiness both reach
    // through it.
    MailResponse response{.mails = std::vector<std::optional<Mail>>()};
    for (const StoredLetter& letter : server.State<PostOffice>().letters) {
        if (!(outgoing ? IsSent(letter, name) : IsInbox(letter, name))) continue;
        response.mails->push_back(AsListed(server, letter, player));
    }
    return response.mails->empty() ? std::string(kNoLetters) : ToJson(response);
}

// Looks at the id alone, so callers must still check whose letter it is. The pointer is null for
// an unknown id and goes stale once letters are added or erased.
StoredLetter* Find(StandIn& server, int32_t id) {
    for (StoredLetter& letter : server.State<PostOffice>().letters) {
        if (letter.id == id) return &letter;
    }
    return nullptr;
}

// Each refusal returns before any gold is moved, so a letter that isn't sent costs nothing.
void Send(StandIn& server, Peer& player, const MailSendRequestMsg& request) {
    Character& character = *player.character;
    const auto answer = [&](std::string_view code, std::string_view info) {
        player.Send(MailSendResponseMsg{.code = std::string(code), .info = std::string(info)});
    };
    const std::string receiver = Trim(request.receiver);
    if (receiver.empty() || IsBlank(request.body)) {
        return answer("missing_required_params", "Отсутствуют обязательные параметры");
    }
    // A reader of English knows the stand-in's own people by their English names alone.
    const Character* addressee = server.accounts.FindCharacter(CharacterNameOf(server, receiver));
    if (!addressee) return answer("receiver_not_found", "Имя пользователя получателя не найдено");
    // Compared after the name has been resolved, so that an English name leading back to the
    // sender is caught too.
    if (EqualsIgnoreCase(addressee->name, character.name)) {
        return answer("self_send", "Нельзя отправить сообщение самому себе");
    }
    // Letters that one side has deleted still count, as they stay in the list until both have.
    // With ten stored, an eleventh goes through only after one of them is erased.
    int sentToThem = 0;
    for (const StoredLetter& letter : server.State<PostOffice>().letters) {
        if (EqualsIgnoreCase(letter.sender, character.name) && letter.receiver == addressee->name) ++sentToThem;
    }
    if (sentToThem >= kLettersToOnePlayer) {
        return answer("limit_reached", "Вы достигли лимита в 10 сообщений этому пользователю");
    }
    // A negative sum becomes 0, otherwise it would reach the letter as negative gold.
    const int32_t gold = std::max(request.mony, 0);
    // The sender pays the gold and a fee of 2 percent, rounded up: for 101 gold, (202 + 99) / 100
    // gives 3, so 104 in all, and for 1 gold the fee is 1. The 64-bit arithmetic keeps large sums
    // from overflowing before they are compared with his money.
    const int64_t cost = gold > 0 ? gold + (static_cast<int64_t>(gold) * 2 + 99) / 100 : 0;
    if (cost > character.money) return answer("not_enough_money", "Недостаточно денег");
    if (cost > 0) {
        character.money -= static_cast<int32_t>(cost);
        // Carries the new total, not the difference.
        player.Send(OwnerMoneyDeltaMsg{.money = character.money});
    }
    // The letter holds the gold without the fee, which goes to nobody.
    Post(server, {.sender = character.name, .receiver = addressee->name, .body = request.body, .mony = gold});
    answer("sent_success", "Письмо успешно отправлено");
}

void Take(StandIn& server, Peer& player, int32_t id) {
    Character& character = *player.character;
    StoredLetter* letter = Find(server, id);
    if (!letter || !IsInbox(*letter, character.name)) {
        return player.Send(MailTakeResponseMsg{.id = id, .info = "Письмо не найдено"});
    }
    if (letter->taken) return player.Send(MailTakeResponseMsg{.id = id, .info = "Награда уже получена"});
    // Marked before anything is handed over, so a repeated request is told that the reward was
    // already received. Taking also marks the letter as read, which moves it to the read count.
    letter->taken = true;
    letter->read = true;
    if (letter->mony > 0) {
        character.money += letter->mony;
        player.Send(OwnerMoneyDeltaMsg{.money = character.money});
    }
    // Collects the names of items that GiveItems turned down, for the reply. The letter counts as
    // taken all the same.
    std::vector<std::string> left;
    for (const MailItem& item : letter->items) {
        if (!GiveItems(server, player, item.item_name, item.item_count)) left.push_back(item.item_name);
    }
    const std::string info = left.empty() ? "Поле give_mony успешно обновлено."
                                          : "Награда получена. Не хватило места для: " + Join(left, ", ");
    // Success is a JSON object with a message, while the refusals above are plain text.
    player.Send(MailTakeResponseMsg{.id = id, .info = ToJson(Json().Set("message", info))});
}

// Hides the letter from the side that asks and erases it once both sides have deleted it. If the
// receiver goes first, he gets the receiver's wording and the record stays for the sender, whose
// own deletion then removes it.
void Delete(StandIn& server, Peer& player, int32_t id) {
    const std::string& name = player.character->name;
    StoredLetter* letter = Find(server, id);
    const bool asReceiver = letter && IsInbox(*letter, name);
    const bool asSender = letter && IsSent(*letter, name);
    if (!asReceiver && !asSender) {
        return player.Send(MailDeleteResponseMsg{
            .id = id, .info = "Отсутствуют обязательные параметры: имя пользователя или ID сообщения"});
    }
    if (asReceiver) letter->deletedByReceiver = true;
    if (asSender) letter->deletedBySender = true;
    // Chosen before the erasure below, after which the letter pointer may no longer be used.
    const char* info = letter->deletedByReceiver && letter->deletedBySender
                           ? "Письмо успешно удалено и отправителем, и получателем"
                       : asReceiver ? "Письмо получателя успешно удалено"
                                    : "Письмо отправителя успешно удалено";
    std::erase_if(server.State<PostOffice>().letters,
                  [](const StoredLetter& each) { return each.deletedByReceiver && each.deletedBySender; });
    player.Send(MailDeleteResponseMsg{.id = id, .info = info});
}

}  // namespace

// Lets other features post a letter without the checks, the limit or the charge that Send applies.
// The gold is drawn from no one, and the receiver must be a character's name, in any letter case,
// for the letter to show in an inbox.
void PostLetter(StandIn& server, std::string sender, std::string receiver, std::string body, int32_t gold,
                std::vector<MailItem> items) {
    Post(server, {.sender = std::move(sender),
                  .receiver = std::move(receiver),
                  .body = std::move(body),
                  .mony = gold,
                  .items = std::move(items)});
}

// The handlers keep a reference to the server, which must outlive them, and use the player's
// character without a check, so they need a peer who already has one.
void InstallMail(StandIn& server) {
    server.On<MailSendRequestMsg>([&server](Peer& player, const auto& request) { Send(server, player, request); });
    server.On(MessageId::MailIncomingListRequest, [&server](Peer& player) {
        Welcome(server, *player.character);
        player.Send(MailIncomingListResponseMsg{.info = ListOf(server, player, false)});
    });
    server.On(MessageId::MailOutgoingListRequest, [&server](Peer& player) {
        player.Send(MailOutgoingListResponseMsg{.info = ListOf(server, player, true)});
    });
    server.On<MailTakeRequestMsg>([&server](Peer& player, const auto& request) { Take(server, player, request.id); });
    server.On<MailDeleteRequestMsg>(
        [&server](Peer& player, const auto& request) { Delete(server, player, request.id); });
    server.On<MailMarkReadRequestMsg>([&server](Peer& player, const auto& request) {
        StoredLetter* letter = Find(server, request.id);
        if (!letter || !IsInbox(*letter, player.character->name)) {
            return player.Send(MailMarkReadResponseMsg{.id = request.id, .info = "Письмо не найдено"});
        }
        // Leaves the taken flag alone, so a letter whose gift is still waiting stays in the inbox
        // count.
        letter->read = true;
        player.Send(MailMarkReadResponseMsg{.id = request.id, .info = "Письмо прочитано."});
    });
    server.On(MessageId::MailCountsRequest, [&server](Peer& player) {
        Character& character = *player.character;
        Welcome(server, character);
        MailCountsResponseMsg counts;
        for (const StoredLetter& letter : server.State<PostOffice>().letters) {
            // A letter counts as read only when it is both read and taken. An unread letter, a
            // read one without attachments and a read one with gold still inside give 2 for the
            // inbox and 1 for read.
            if (IsInbox(letter, character.name)) ++(letter.read && letter.taken ? counts.read : counts.inbox);
            if (IsSent(letter, character.name)) ++counts.outgoing;
        }
        player.Send(counts);
    });
}

}  // namespace cinder::standin
