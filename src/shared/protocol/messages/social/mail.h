// Mail between characters, the choice of a character's look, and e-mail confirmation.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/protocol/message_codec.h"

namespace cinder {

struct MailSendRequestMsg {
    // Type names in this header end in Msg while their MessageId enumerators do not, so search for
    // both spellings when tracing a message.
    static constexpr auto kId = MessageId::MailSendRequest;

    std::string receiver;
    std::string body;
    // Starts at 0, a letter without gold. The request has no item fields, although Mail can
    // describe attached items.
    int32_t mony = 0;  ///< Gold attached.

    static void Layout(auto& wire, auto& self) { wire(self.receiver, self.body, self.mony); }
};

struct MailIncomingListRequestMsg {
    static constexpr auto kId = MessageId::MailIncomingListRequest;
};

struct MailOutgoingListRequestMsg {
    static constexpr auto kId = MessageId::MailOutgoingListRequest;
};

struct MailDeleteRequestMsg {
    static constexpr auto kId = MessageId::MailDeleteRequest;

    int32_t id = 0;

    static void Layout(auto& wire, auto& self) { wire(self.id); }
};

struct MailTakeRequestMsg {
    static constexpr auto kId = MessageId::MailTakeRequest;

    int32_t id = 0;

    static void Layout(auto& wire, auto& self) { wire(self.id); }
};

// Both fields are strings, and their order differs from the confirmation step: here the e-mail
// comes first and the login second, while VerifyCodeRequestMsg starts with the login. Swapped
// arguments would compile, so check the order when editing either Layout.
struct SendConfirmationEmailRequestMsg {
    static constexpr auto kId = MessageId::SendConfirmationEmailRequest;

    std::string email;
    std::string login;

    static void Layout(auto& wire, auto& self) { wire(self.email, self.login); }
};

struct VerifyCodeRequestMsg {
    static constexpr auto kId = MessageId::VerifyCodeRequest;

    std::string login;
    std::string code;

    static void Layout(auto& wire, auto& self) { wire(self.login, self.code); }
};

// Separates a fixed word for the program to compare from a text to show. Branch on code, not on
// info, and change a result word on both sides at once, because as a string it gets no help from
// the compiler.
struct MailSendResponseMsg {
    static constexpr auto kId = MessageId::MailSendResponse;

    std::string code;  ///< A result word, such as "sent_success".
    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.code, self.info); }
};

struct MailIncomingListResponseMsg {
    static constexpr auto kId = MessageId::MailIncomingListResponse;

    // The JSON is a string inside the wire message, so reading the list takes two steps: unpack
    // this message, then parse info with the names given in MailResponse::Fields. Unpacking alone
    // does not show that the text is valid JSON.
    std::string info;  ///< `MailResponse` as JSON.

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

struct MailOutgoingListResponseMsg {
    static constexpr auto kId = MessageId::MailOutgoingListResponse;

    std::string info;  ///< `MailResponse` as JSON.

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

struct MailDeleteResponseMsg {
    static constexpr auto kId = MessageId::MailDeleteResponse;

    // Returns the letter's id so that the receiver can find the right entry when several requests
    // are under way.
    int32_t id = 0;
    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.id, self.info); }
};

struct MailTakeResponseMsg {
    static constexpr auto kId = MessageId::MailTakeResponse;

    int32_t id = 0;
    // Two forms share this field, so the reader has to find out which one it holds before showing
    // it; otherwise the player could see raw JSON in place of the message.
    std::string info;  ///< A text for the player, or JSON whose "message" holds it.

    static void Layout(auto& wire, auto& self) { wire(self.id, self.info); }
};

struct SendConfirmationEmailResponseMsg {
    static constexpr auto kId = MessageId::SendConfirmationEmailResponse;

    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

struct VerifyCodeResponseMsg {
    static constexpr auto kId = MessageId::VerifyCodeResponse;

    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

struct MailMarkReadRequestMsg {
    static constexpr auto kId = MessageId::MailMarkReadRequest;

    int32_t id = 0;

    static void Layout(auto& wire, auto& self) { wire(self.id); }
};

struct MailMarkReadResponseMsg {
    static constexpr auto kId = MessageId::MailMarkReadResponse;

    int32_t id = 0;
    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.id, self.info); }
};

struct MailCountsRequestMsg {
    static constexpr auto kId = MessageId::MailCountsRequest;
};

/// The number of letters in each folder.
struct MailCountsResponseMsg {
    static constexpr auto kId = MessageId::MailCountsResponse;

    // The initial 0 means an empty inbox, not an unknown one. A sender without figures must set a
    // negative value such as -1 explicitly, and a receiver must test for it before using read and
    // outgoing as well.
    int32_t inbox = 0;  ///< Negative: the counts are unknown, load the lists.
    int32_t read = 0;
    int32_t outgoing = 0;

    static void Layout(auto& wire, auto& self) { wire(self.inbox, self.read, self.outgoing); }
};

struct PlayerAppearanceStateRequestMsg {
    static constexpr auto kId = MessageId::PlayerAppearanceStateRequest;
};

struct PlayerAppearanceStateResponseMsg {
    static constexpr auto kId = MessageId::PlayerAppearanceStateResponse;

    std::string look;

    static void Layout(auto& wire, auto& self) { wire(self.look); }
};

struct PlayerAppearanceSelectRequestMsg {
    static constexpr auto kId = MessageId::PlayerAppearanceSelectRequest;

    std::string look;

    static void Layout(auto& wire, auto& self) { wire(self.look); }
};

// Apply look from this reply and not the one that was requested: when ok is false the two can
// differ, and look still tells which one holds.
struct PlayerAppearanceSelectResponseMsg {
    static constexpr auto kId = MessageId::PlayerAppearanceSelectResponse;

    bool ok = false;
    std::string look;  ///< The look now in force.
    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.look, self.info); }
};

/// An item attached to a letter.
struct MailItem {
    std::string item_name;
    int32_t item_count = 0;
    int32_t paint_color = 0;
    int32_t item_upgrade = 0;

    // Pairs each JSON key with its member. The keys are the contract with the other side, so a
    // member can be renamed freely while its quoted name has to stay. MailItem has a Fields and no
    // Layout because it is carried as JSON.
    static void Fields(auto& field, auto& self) {
        field("item_name", self.item_name);
        field("item_count", self.item_count);
        field("paint_color", self.paint_color);
        field("item_upgrade", self.item_upgrade);
    }
};

/// One letter.
struct Mail {
    int32_t id = 0;
    std::string receiver;
    std::string sender;
    std::string body;
    int32_t mony = 0;       ///< Gold attached.
    // Serves as a flag despite its name: IsReadBucket tests it for being non-zero and does not use
    // the amount.
    int32_t give_mony = 0;  ///< 0 until the attachment is taken.
    // A reader has to look at both forms, this one and `items`. The single form has name, count
    // and paint colour but no counterpart to MailItem::item_upgrade.
    std::string item_name;  ///< A single attached item; several are in `items`.
    int32_t item_count = 0;
    int32_t paint_color = 0;
    /// The server may list nulls among them.
    std::vector<std::optional<MailItem>> items;
    // Just the value 1 counts as read in IsReadBucket; 0 and any other number leave the letter in
    // the inbox.
    int32_t is_read = 0;
    std::string timestamp;  ///< Ready to show.

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("receiver", self.receiver);
        field("sender", self.sender);
        field("body", self.body);
        field("mony", self.mony);
        field("give_mony", self.give_mony);
        field("item_name", self.item_name);
        field("item_count", self.item_count);
        field("paint_color", self.paint_color);
        field("items", self.items);
        field("is_read", self.is_read);
        field("timestamp", self.timestamp);
    }

    /// Read, and its attachments taken; every other letter is in the inbox.
    static bool IsReadBucket(int32_t isRead, int32_t giveMony) { return isRead == 1 && giveMony != 0; }
    /// A null entry of a list is in the inbox.
    static bool IsReadBucket(const std::optional<Mail>& letter) {
        // The check for an empty optional comes first, and && stops there, so a null entry is
        // never dereferenced. With is_read 1 and give_mony 0 the result is false: a letter that
        // was opened but not emptied stays in the inbox. With 1 and 1 it is true.
        return letter && IsReadBucket(letter->is_read, letter->give_mony);
    }
};

/// The letters of one folder, in the server's order; it may list nulls among them.
struct MailResponse {
    // There are three cases to tell apart: no list at all, a list without letters, and a list with
    // null entries. Check the outer optional before looping and each entry inside the loop. A Mail
    // found there needs the same care again for the entries of its items.
    std::optional<std::vector<std::optional<Mail>>> mails;

    static void Fields(auto& field, auto& self) { field("mails", self.mails); }
};

namespace MessageCodec {

// These aliases refer to the wire codecs and nothing more. For the two mail lists they yield a
// message whose info is still JSON text, to be parsed separately as MailResponse.
inline constexpr auto& UnpackMailSendRequestMsg = Codec<MailSendRequestMsg>::Unpack;
inline constexpr auto& UnpackMailIncomingListRequestMsg = Codec<MailIncomingListRequestMsg>::Unpack;
inline constexpr auto& UnpackMailOutgoingListRequestMsg = Codec<MailOutgoingListRequestMsg>::Unpack;
inline constexpr auto& UnpackMailDeleteRequestMsg = Codec<MailDeleteRequestMsg>::Unpack;
inline constexpr auto& UnpackMailTakeRequestMsg = Codec<MailTakeRequestMsg>::Unpack;
inline constexpr auto& UnpackSendConfirmationEmailRequestMsg = Codec<SendConfirmationEmailRequestMsg>::Unpack;
inline constexpr auto& UnpackVerifyCodeRequestMsg = Codec<VerifyCodeRequestMsg>::Unpack;
inline constexpr auto& UnpackMailSendResponseMsg = Codec<MailSendResponseMsg>::Unpack;
inline constexpr auto& UnpackMailIncomingListResponseMsg = Codec<MailIncomingListResponseMsg>::Unpack;
inline constexpr auto& UnpackMailOutgoingListResponseMsg = Codec<MailOutgoingListResponseMsg>::Unpack;
inline constexpr auto& UnpackMailDeleteResponseMsg = Codec<MailDeleteResponseMsg>::Unpack;
inline constexpr auto& UnpackMailTakeResponseMsg = Codec<MailTakeResponseMsg>::Unpack;
inline constexpr auto& UnpackSendConfirmationEmailResponseMsg = Codec<SendConfirmationEmailResponseMsg>::Unpack;
inline constexpr auto& UnpackVerifyCodeResponseMsg = Codec<VerifyCodeResponseMsg>::Unpack;
inline constexpr auto& UnpackMailMarkReadRequestMsg = Codec<MailMarkReadRequestMsg>::Unpack;
inline constexpr auto& UnpackMailMarkReadResponseMsg = Codec<MailMarkReadResponseMsg>::Unpack;
inline constexpr auto& UnpackMailCountsRequestMsg = Codec<MailCountsRequestMsg>::Unpack;
inline constexpr auto& UnpackMailCountsResponseMsg = Codec<MailCountsResponseMsg>::Unpack;
inline constexpr auto& UnpackPlayerAppearanceStateRequestMsg = Codec<PlayerAppearanceStateRequestMsg>::Unpack;
inline constexpr auto& UnpackPlayerAppearanceStateResponseMsg = Codec<PlayerAppearanceStateResponseMsg>::Unpack;
inline constexpr auto& UnpackPlayerAppearanceSelectRequestMsg = Codec<PlayerAppearanceSelectRequestMsg>::Unpack;
inline constexpr auto& UnpackPlayerAppearanceSelectResponseMsg = Codec<PlayerAppearanceSelectResponseMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
