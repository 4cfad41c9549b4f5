/*
 * Instantiates the codecs of the fishing, case, advert and emote messages. codec_definition.h must
 * come before these lines, because an explicit instantiation needs the bodies of the template's
 * members. Nested records such as CaseInfo have no line, as they travel inside the messages that
 * hold them.
 */
#include "shared/protocol/messages/economy/case_fishing_emote.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<FishingStartRequestMsg>;
template struct Codec<FishingStartResponseMsg>;
template struct Codec<FishingCatchRequestMsg>;
template struct Codec<FishingCatchResponseMsg>;
template struct Codec<FishingPondsRequestMsg>;
template struct Codec<FishingPondsResponseMsg>;
template struct Codec<CaseOpenRequestMsg>;
template struct Codec<CaseOpenResponseMsg>;
template struct Codec<CaseListRequestMsg>;
template struct Codec<CaseListResponseMsg>;
template struct Codec<AdRewardClaimRequestMsg>;
template struct Codec<AdRewardClaimResponseMsg>;
template struct Codec<EmotePlayRequestMsg>;
template struct Codec<EmoteUnlocksRequestMsg>;
template struct Codec<EmoteUnlocksMsg>;

}  // namespace cinder
