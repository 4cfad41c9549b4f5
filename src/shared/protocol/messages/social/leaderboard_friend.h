// The seven leaderboards and the friend list. A leaderboard is one text of rows joined by line feeds; the row that
// begins "#SELF " holds the asking player's own place. "Reating" is rating and "Oborona" the defense mode.

#pragma once

#include <string>

#include "shared/protocol/message_codec.h"

namespace cinder {

// Consists of an id and nothing else. It cannot name a player, a page or a row count, so whatever
// the answer depends on must come from the receiver's own knowledge of who asked.
struct GetLeaderReatingPlayerMsg {
    static constexpr auto kId = MessageId::GetLeaderReatingPlayerMsg;
};

struct GetLeaderReatingPlayerResponse {
    static constexpr auto kId = MessageId::GetLeaderReatingPlayerResponse;

    // One string holds the whole table. Split it at line feeds and test each row for the "#SELF "
    // prefix, including its space, instead of relying on a fixed position. For example, a text
    // with the rows "r1", "r2" and "#SELF r3" has two ranking rows and one row for the asking
    // player.
    std::string Information;

    static void Layout(auto& wire, auto& self) { wire(self.Information); }
};

struct GetLeaderReatingClanMsg {
    static constexpr auto kId = MessageId::GetLeaderReatingClanMsg;
};

// Has the same shape as the player board, one text, yet is a type of its own. The id decides which
// board a text belongs to, as the payload has no field that names it.
struct GetLeaderReatingClanResponse {
    static constexpr auto kId = MessageId::GetLeaderReatingClanResponse;

    std::string Information;

    static void Layout(auto& wire, auto& self) { wire(self.Information); }
};

struct GetLeaderReatingPlayerOboronaMsg {
    static constexpr auto kId = MessageId::GetLeaderReatingPlayerOboronaMsg;
};

// The spelling of the type matches its MessageId enumerator, and the Unpack alias below repeats it
// once more. Renaming one means renaming the others along with the instantiation in the .cpp file.
struct GetLeaderReatingPlayerOboronaResponse {
    static constexpr auto kId = MessageId::GetLeaderReatingPlayerOboronaResponse;

    std::string Information;

    static void Layout(auto& wire, auto& self) { wire(self.Information); }
};

struct GetLeaderReatingPlayerPvpMsg {
    static constexpr auto kId = MessageId::GetLeaderReatingPlayerPvpMsg;
};

struct GetLeaderReatingPlayerPvpResponse {
    static constexpr auto kId = MessageId::GetLeaderReatingPlayerPvpResponse;

    std::string Information;

    static void Layout(auto& wire, auto& self) { wire(self.Information); }
};

struct GetLeaderReatingClanCaptureMsg {
    static constexpr auto kId = MessageId::GetLeaderReatingClanCaptureMsg;
};

// Ranks by clan capture and not by clan rating, and is told from GetLeaderReatingClanResponse by
// its kId. Handling both with one function therefore means passing on which type arrived.
struct GetLeaderReatingClanCaptureResponse {
    static constexpr auto kId = MessageId::GetLeaderReatingClanCaptureResponse;

    std::string Information;

    static void Layout(auto& wire, auto& self) { wire(self.Information); }
};

struct GetLeaderReatingPlayerPowerMsg {
    static constexpr auto kId = MessageId::GetLeaderReatingPlayerPowerMsg;
};

struct GetLeaderReatingPlayerPowerResponse {
    static constexpr auto kId = MessageId::GetLeaderReatingPlayerPowerResponse;

    std::string Information;

    static void Layout(auto& wire, auto& self) { wire(self.Information); }
};

// Declared without a request type beside it, unlike the six boards above. It still uses the same
// single Information field, so code that reads that field works on it unchanged.
struct GetLeaderReatingPlayerRankResponse {
    static constexpr auto kId = MessageId::GetLeaderReatingPlayerRankResponse;

    std::string Information;

    static void Layout(auto& wire, auto& self) { wire(self.Information); }
};

struct FriendListMsg {
    static constexpr auto kId = MessageId::FriendListMsg;
};

// The text has two forms and no flag to tell them apart. "A,1;B,0" splits at the semicolon into
// two entries and then at the comma into name and field, whereas a sentence has to be shown as it
// is. Decide which form is present before splitting, or the sentence ends up as a friend's name.
struct FriendListResponse {
    static constexpr auto kId = MessageId::FriendListResponse;

    std::string info;  ///< "name,field" entries joined by ";", or a sentence when there are none.

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

struct FriendIncomingListMsg {
    static constexpr auto kId = MessageId::FriendIncomingListMsg;
};

// Entries here are bare names, without the comma and second part found in FriendListResponse.
// "A;B" is two names, so a parser written for the friend list cannot be reused as it stands.
struct FriendIncomingListResponse {
    static constexpr auto kId = MessageId::FriendIncomingListResponse;

    std::string info;  ///< Names joined by ";", or a sentence when there are none.

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

struct FriendOutgoingListMsg {
    static constexpr auto kId = MessageId::FriendOutgoingListMsg;
};

// Uses the same text form as the incoming list, so one parser can serve both. Which direction the
// names belong to is known from the message id alone.
struct FriendOutgoingListResponse {
    static constexpr auto kId = MessageId::FriendOutgoingListResponse;

    std::string info;  ///< Names joined by ";", or a sentence when there are none.

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

// Answers an incoming request by name, since no request number exists in these messages. accept
// starts out false, so a message built without setting it declines.
struct FriendDecisionMsg {
    static constexpr auto kId = MessageId::FriendDecisionMsg;

    std::string friendName;
    bool accept = false;

    static void Layout(auto& wire, auto& self) { wire(self.friendName, self.accept); }
};

// Repeats the name and the decision next to the text. The receiver can thus update the right entry
// from the reply alone, without remembering which answer it sent. The two strings are neighbours
// in Layout, so swapping them would compile unnoticed.
struct FriendDecisionResponse {
    static constexpr auto kId = MessageId::FriendDecisionResponse;

    std::string info;
    std::string friendName;
    bool accept = false;

    static void Layout(auto& wire, auto& self) { wire(self.info, self.friendName, self.accept); }
};

struct AddFriendMsg {
    static constexpr auto kId = MessageId::AddFriendMsg;

    std::string friendName;

    static void Layout(auto& wire, auto& self) { wire(self.friendName); }
};

// Holds a text and neither a success flag nor the name. Code that needs the name has to remember
// it from the AddFriendMsg it sent.
struct AddFriendResponse {
    static constexpr auto kId = MessageId::AddFriendResponse;

    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

struct DeleteFriendMsg {
    static constexpr auto kId = MessageId::DeleteFriendMsg;

    std::string friendName;

    static void Layout(auto& wire, auto& self) { wire(self.friendName); }
};

// Gives the outcome as text alone, like AddFriendResponse, and does not repeat the name of the
// friend to be deleted.
struct DeleteFriendResponse {
    static constexpr auto kId = MessageId::DeleteFriendResponse;

    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

struct FriendInviteNotification {
    static constexpr auto kId = MessageId::FriendInviteNotification;

    std::string friendName;

    static void Layout(auto& wire, auto& self) { wire(self.friendName); }
};

namespace MessageCodec {

// The aliases bind by reference to Unpack in each codec, so callers reach that member directly
// under a name that spells out the message type. They come after the structs because they use
// those types as template arguments.
inline constexpr auto& UnpackGetLeaderReatingPlayerMsg = Codec<GetLeaderReatingPlayerMsg>::Unpack;
inline constexpr auto& UnpackGetLeaderReatingPlayerResponse = Codec<GetLeaderReatingPlayerResponse>::Unpack;
inline constexpr auto& UnpackGetLeaderReatingClanMsg = Codec<GetLeaderReatingClanMsg>::Unpack;
inline constexpr auto& UnpackGetLeaderReatingClanResponse = Codec<GetLeaderReatingClanResponse>::Unpack;
inline constexpr auto& UnpackGetLeaderReatingPlayerOboronaMsg = Codec<GetLeaderReatingPlayerOboronaMsg>::Unpack;
inline constexpr auto& UnpackGetLeaderReatingPlayerOboronaResponse =
    Codec<GetLeaderReatingPlayerOboronaResponse>::Unpack;
inline constexpr auto& UnpackGetLeaderReatingPlayerPvpMsg = Codec<GetLeaderReatingPlayerPvpMsg>::Unpack;
inline constexpr auto& UnpackGetLeaderReatingPlayerPvpResponse = Codec<GetLeaderReatingPlayerPvpResponse>::Unpack;
inline constexpr auto& UnpackGetLeaderReatingClanCaptureMsg = Codec<GetLeaderReatingClanCaptureMsg>::Unpack;
inline constexpr auto& UnpackGetLeaderReatingClanCaptureResponse = Codec<GetLeaderReatingClanCaptureResponse>::Unpack;
inline constexpr auto& UnpackGetLeaderReatingPlayerPowerMsg = Codec<GetLeaderReatingPlayerPowerMsg>::Unpack;
inline constexpr auto& UnpackGetLeaderReatingPlayerPowerResponse = Codec<GetLeaderReatingPlayerPowerResponse>::Unpack;
inline constexpr auto& UnpackGetLeaderReatingPlayerRankResponse = Codec<GetLeaderReatingPlayerRankResponse>::Unpack;
inline constexpr auto& UnpackFriendListResponse = Codec<FriendListResponse>::Unpack;
inline constexpr auto& UnpackFriendIncomingListResponse = Codec<FriendIncomingListResponse>::Unpack;
inline constexpr auto& UnpackFriendOutgoingListResponse = Codec<FriendOutgoingListResponse>::Unpack;
inline constexpr auto& UnpackFriendDecisionMsg = Codec<FriendDecisionMsg>::Unpack;
inline constexpr auto& UnpackFriendDecisionResponse = Codec<FriendDecisionResponse>::Unpack;
inline constexpr auto& UnpackAddFriendMsg = Codec<AddFriendMsg>::Unpack;
inline constexpr auto& UnpackAddFriendResponse = Codec<AddFriendResponse>::Unpack;
inline constexpr auto& UnpackDeleteFriendMsg = Codec<DeleteFriendMsg>::Unpack;
inline constexpr auto& UnpackDeleteFriendResponse = Codec<DeleteFriendResponse>::Unpack;
inline constexpr auto& UnpackFriendInviteNotification = Codec<FriendInviteNotification>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
