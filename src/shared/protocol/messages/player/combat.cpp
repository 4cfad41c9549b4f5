/*
 * Instantiates the codec of each player combat message in this one translation unit, where the
 * template definitions are included, so that code using the header's Unpack names can link without
 * including those definitions.
 */
#include "shared/protocol/messages/player/combat.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<ReloadWeaponRequestMsg>;
template struct Codec<DischargeItemRequestMsg>;
template struct Codec<ApplyDamageToTargetRequestMsg>;
template struct Codec<ApplyMultiDamageRequestMsg>;
template struct Codec<PlayShootSoundMsg>;
template struct Codec<PlayReloadSoundMsg>;
template struct Codec<PlayerDamageMsg>;
template struct Codec<PlayerDeathMsg>;
template struct Codec<PlayerFloatTextMsg>;
template struct Codec<FenceFloatTextMsg>;
template struct Codec<DownedStateMsg>;
template struct Codec<ReviveRequest>;
template struct Codec<ReviveProgressMsg>;

}  // namespace cinder
