/*
 * Compiles the codecs of the profile messages in one place: each explicit instantiation below
 * emits the code for one record of profile.h, from the definitions in codec_definition.h.
 */
#include "shared/protocol/messages/player/profile.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<PlayerInfoRequest>;
template struct Codec<PlayerInfoResponse>;
template struct Codec<PlayerStatsRequest>;
template struct Codec<PlayerStatsResponse>;
template struct Codec<PlayerDescriptionUpdate>;
template struct Codec<PlayerDescriptionResponse>;
template struct Codec<PlayerNotification>;
template struct Codec<ProfilePinUpdate>;
template struct Codec<ProfilePinResponse>;

}  // namespace cinder
