/*
 * Explicitly instantiates the codecs of the duel messages, with bodies from codec_definition.h,
 * for other sources to link against.
 */
#include "shared/protocol/messages/modes/duel.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<DuelInviteRequest>;
template struct Codec<DuelInviteNotify>;
template struct Codec<DuelInviteResponse>;
template struct Codec<DuelCountdownMsg>;
template struct Codec<DuelEndedMsg>;

}  // namespace cinder
