// The version check, sign-in, registration and the server's announcements.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"

namespace cinder {

namespace form {
// Lays out what client and server exchange around sign-in, registration and announcements. Signing
// in begins with `AuthChallengeRequest`; its reply brings the `Nonce` that the token must include,
// and `LoginUserRequest` then carries a name and token. Where a response has `Ok`, 0 means failure
// and `Info` holds the text. The account and character records use `std::optional` to keep a
// missing value apart from an empty one. `AmmunitionsCount` is only declared here, since its
// definition is needed only where the codecs are instantiated.
struct AmmunitionsCount;
}  // namespace form

struct CheckVersionRequest {
    static constexpr auto kId = MessageId::CheckVersionRequest;

    int32_t Version = 0;

    static void Layout(auto& wire, auto& self) { wire(self.Version); }
};

/// A notice for the user; it may arrive at any time.
struct ClientInformation {
    static constexpr auto kId = MessageId::ClientInformation;

    std::string info;

    // Never sent:
    std::string login;
    std::string clan;
    std::string mail;
    std::string map;

    // Only `info` is laid out, so setting the other fields changes no payload, and decoding a
    // notice does not fill them.
    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

struct AuthTokenRequest {
    static constexpr auto kId = MessageId::AuthTokenRequest;

    std::string Token;

    static void Layout(auto& wire, auto& self) { wire(self.Token); }
};

struct AuthTokenResponse {
    static constexpr auto kId = MessageId::AuthTokenResponse;

    // Starts at 0, so a response built without a verdict reads as failed. The other `Ok` fields
    // here do the same.
    int32_t Ok = 0;  ///< 0 on failure.
    std::string Info;

    static void Layout(auto& wire, auto& self) { wire(self.Ok, self.Info); }
};

/// The first step of signing in.
struct AuthChallengeRequest {
    static constexpr auto kId = MessageId::AuthChallengeRequest;

    std::string NameUser;
    int32_t ClientVersion = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.NameUser);
        // Handled as the tail of the payload, apart from the name, so it must stay behind the
        // fixed fields.
        wire.Trailing(self.ClientVersion);
    }
};

struct AuthChallengeResponse {
    static constexpr auto kId = MessageId::AuthChallengeResponse;

    int32_t Ok = 0;     ///< 0 on failure; `Info` then gives the reason.
    std::string Nonce;  ///< The one-time text that the sign-in token must include.
    std::string Info;

    static void Layout(auto& wire, auto& self) { wire(self.Ok, self.Nonce, self.Info); }
};

struct LoginUserRequest {
    static constexpr auto kId = MessageId::LoginUserRequest;

    std::string NameUser;
    // The nonce is one-time, so a token made for one sign-in does not fit the next.
    std::string Token;
    int32_t ClientVersion = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.NameUser, self.Token);
        wire.Trailing(self.ClientVersion);
    }
};

struct LoginUserResponse {
    static constexpr auto kId = MessageId::LoginUserResponse;

    int32_t Ok = 0;  ///< 0 on failure.
    std::string Info;

    static void Layout(auto& wire, auto& self) { wire(self.Ok, self.Info); }
};

/// Confirms the login and names the connection for the datagram channel.
struct LoginOk {
    static constexpr auto kId = MessageId::LoginOk;

    int32_t MyConnectionId = 0;
    int32_t IdScene = 0;
    int32_t ServerVersion = 0;
    int32_t ChannelMinLevel = 0;
    int32_t ChannelMaxLevel = 0;
    // As 0 means none, it cannot serve as a real token.
    int64_t UdpToken = 0;  ///< 0 when the server gives none.

    static void Layout(auto& wire, auto& self) {
        wire(self.MyConnectionId, self.IdScene, self.ServerVersion);
        // The three tail fields have no names in the payload, only their order. Swapping the two
        // levels on one side would exchange their values on the other.
        wire.Trailing(self.ChannelMinLevel);
        wire.Trailing(self.ChannelMaxLevel);
        wire.Trailing(self.UdpToken);
    }
};

/// The number of players online on all servers.
struct ModeratorOnlineMsg {
    static constexpr auto kId = MessageId::ModeratorOnline;

    int32_t count = 0;

    static void Layout(auto& wire, auto& self) { wire(self.count); }
};

struct WorldBossStatusMsg {
    static constexpr auto kId = MessageId::WorldBossStatus;

    int32_t alive = 0;  ///< 1 while the boss lives.
    std::string locationName;
    // A duration, not a clock time, so the receiver has to count it down from the moment of
    // arrival.
    int32_t secondsUntilSpawn = 0;
    int32_t kind = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.alive, self.locationName);
        wire.Trailing(self.secondsUntilSpawn);
        wire.Trailing(self.kind);
    }
};

/// One of a character's equipment slots.
struct AmmunitionsData {
    // There is no `Layout`, so none of these fields travel: a `CharacterData` payload tells only
    // how many slots there are, and the contents must come from another source.
    int32_t slotId = 0;
    std::string itemname;
    int32_t itemquantities = 0;
    int32_t slotFmmunitionSafety = 0;
    int32_t tipBoezopasa = 0;   ///< The kind of ammunition.
    std::string nameBoezopasa;  ///< The name of the ammunition.
    int32_t upgradeLevel = 0;
    int32_t bagOwnerId = 0;
    std::string bagContents;
    int32_t bagPrice = 0;
};

/// One character of an account.
struct CharacterData {
    static constexpr auto kId = MessageId::CharacterData;

    std::optional<std::string> name;
    int32_t level = 0;
    int32_t coins = 0;
    int32_t player_id = 0;
    int32_t idScene = 0;
    float time_game = 0;
    // Two things can be missing: the whole list, or the data of one slot. A payload that counts 12
    // slots gives a list of 12 missing elements, so check both levels before reading a slot.
    std::optional<std::vector<std::optional<AmmunitionsData>>> ammunitions;

    static void Layout(auto& wire, auto& self) {
        wire(self.name, self.level, self.coins, self.player_id, self.idScene, self.time_game,
             SentAs<form::AmmunitionsCount>(self.ammunitions));
    }
};

/// An account with its characters.
struct AccountData {
    static constexpr auto kId = MessageId::AccountData;

    std::optional<std::string> error;
    std::optional<std::string> token;
    std::optional<std::string> email;
    int32_t is_guest = 0;
    std::optional<std::string> vk_id;
    // Characters nested here follow their own `Layout`, so their equipment too arrives only as a
    // count.
    std::optional<std::vector<CharacterData>> characters;

    static void Layout(auto& wire, auto& self) {
        wire(self.error, self.token, self.email, self.is_guest, self.vk_id, self.characters);
    }
};

struct LoginUser {
    static constexpr auto kId = MessageId::LoginUser;

    std::optional<std::string> token;
    std::optional<std::string> nameUser;

    // The token comes first and the name second, the reverse of `LoginUserRequest`. Both fields
    // are optional here and plain there, so the two payloads are not interchangeable.
    static void Layout(auto& wire, auto& self) { wire(self.token, self.nameUser); }
};

struct UpdateAgreements {
    static constexpr auto kId = MessageId::UpdateAgreements;

    std::optional<std::string> token;
    int32_t licenseAgreement = 0;
    int32_t privacyPolicy = 0;

    // Never sent:
    std::string version_license_agreement;
    std::string version_privacy_policy;

    // The two version texts are left out, so filling them in has no effect on what the other side
    // receives.
    static void Layout(auto& wire, auto& self) { wire(self.token, self.licenseAgreement, self.privacyPolicy); }
};

struct RegisterUserResponseMsg {
    static constexpr auto kId = MessageId::RegisterUserResponse;

    // There is no `Ok` field as in the sign-in responses, so the text alone tells how the
    // registration went.
    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.info); }
};

/// Creates a character. The account token travels in the clear, so never log this payload.
struct RegisterUserRequestMsg {
    static constexpr auto kId = MessageId::RegisterUserRequest;

    std::string namePlayer;
    std::string token;
    std::optional<std::string> look;

    // `look` goes through the `TolerantText` form, not as a plain optional text. The form is part
    // of the payload format, so both ends must use the same one.
    static void Layout(auto& wire, auto& self) {
        wire(self.namePlayer, self.token, SentAs<form::TolerantText>(self.look));
    }
};

/// What the player registry keeps of `LoginOk`.
struct LoginOkMsg {
    // These five match the first five fields of `LoginOk`, in the same order but with a small
    // first letter. `UdpToken` is not kept, so code that needs it must take it from `LoginOk`
    // itself.
    int32_t myConnectionId = 0;
    int32_t idScene = 0;
    int32_t serverVersion = 0;
    int32_t channelMinLevel = 0;
    int32_t channelMaxLevel = 0;
};

namespace MessageCodec {

// Each alias refers to a codec function instantiated in `handshake.cpp`; a new message needs its
// `template struct Codec` line there as well, or its alias has nothing to link to.
inline constexpr auto& UnpackCheckVersion = Codec<CheckVersionRequest>::Unpack;
inline constexpr auto& UnpackClientInformation = Codec<ClientInformation>::Unpack;
inline constexpr auto& UnpackAuthTokenRequest = Codec<AuthTokenRequest>::Unpack;
inline constexpr auto& UnpackAuthTokenResponse = Codec<AuthTokenResponse>::Unpack;
inline constexpr auto& UnpackAuthChallengeRequest = Codec<AuthChallengeRequest>::Unpack;
inline constexpr auto& UnpackAuthChallengeResponse = Codec<AuthChallengeResponse>::Unpack;
inline constexpr auto& UnpackLoginUserRequest = Codec<LoginUserRequest>::Unpack;
inline constexpr auto& UnpackLoginUserResponse = Codec<LoginUserResponse>::Unpack;
inline constexpr auto& UnpackLoginOk = Codec<LoginOk>::Unpack;
inline constexpr auto& UnpackModeratorOnline = Codec<ModeratorOnlineMsg>::Unpack;
inline constexpr auto& UnpackWorldBossStatus = Codec<WorldBossStatusMsg>::Unpack;
inline constexpr auto& UnpackCharacterData = Codec<CharacterData>::Unpack;
inline constexpr auto& UnpackAccountData = Codec<AccountData>::Unpack;
inline constexpr auto& UnpackLoginUser = Codec<LoginUser>::Unpack;
inline constexpr auto& UnpackUpdateAgreements = Codec<UpdateAgreements>::Unpack;
inline constexpr auto& UnpackRegisterUserResponseMsg = Codec<RegisterUserResponseMsg>::Unpack;
inline constexpr auto& UnpackRegisterUserRequestMsg = Codec<RegisterUserRequestMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
