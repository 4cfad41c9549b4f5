/*
 * Instantiates the codecs of the handshake messages, after defining the form that sends a
 * character's equipment as a bare count. The form must be complete before `Codec<CharacterData>`
 * is instantiated, because that record's layout names it.
 */
#include "shared/protocol/messages/session/handshake.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

/// Only the number of a character's equipment slots travels; every element arrives missing.
struct form::AmmunitionsCount {
    using Slots = decltype(CharacterData::ammunitions);
    static constexpr int32_t kMaxSlots = 1024;

    static void Write(auto& wire, const Slots& slots) { wire.WriteCount(slots); }

    // A count of 3 gives three missing elements and 0 an empty list. A negative count leaves
    // `slots` as it was, and one above 1024 throws before the list is built.
    static void Read(PacketBinary::Reader& wire, Slots& slots) {
        const int32_t count = wire.ReadInt();
        if (count > kMaxSlots) CodecError::ThrowInvalidData("Bad ammunitions count: {}", count);
        if (count >= 0) slots.emplace(count);
    }
};

template struct Codec<CheckVersionRequest>;
template struct Codec<ClientInformation>;
template struct Codec<AuthTokenRequest>;
template struct Codec<AuthTokenResponse>;
template struct Codec<AuthChallengeRequest>;
template struct Codec<AuthChallengeResponse>;
template struct Codec<LoginUserRequest>;
template struct Codec<LoginUserResponse>;
template struct Codec<LoginOk>;
template struct Codec<ModeratorOnlineMsg>;
template struct Codec<WorldBossStatusMsg>;
template struct Codec<CharacterData>;
template struct Codec<AccountData>;
template struct Codec<LoginUser>;
template struct Codec<UpdateAgreements>;
template struct Codec<RegisterUserResponseMsg>;
template struct Codec<RegisterUserRequestMsg>;

}  // namespace cinder
