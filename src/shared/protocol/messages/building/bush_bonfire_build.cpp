/*
 * Instantiates the codecs of the building family, so that other sources can call them without
 * compiling the wire code. It also defines the one decoder that accepts a payload too short for
 * its record.
 */
#include "shared/protocol/messages/building/bush_bonfire_build.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

BuildActionRequestMsg MessageCodec::UnpackBuildActionRequest(PayloadView payload) {
    // Three bytes yield a duration of 0 instead of an error; four or more go through the normal
    // decoder.
    return payload.size() < sizeof(float) ? BuildActionRequestMsg{} : Unpack<BuildActionRequestMsg>(payload);
}

// Each record of the header needs a line here, or calls to its codec will not link.
template struct Codec<BuildActionRequestMsg>;
template struct Codec<ApplyDamageToFenceRequestMsg>;
template struct Codec<ApplyDamageToAllyTurretRequestMsg>;
template struct Codec<BuildPickupRequestMsg>;
template struct Codec<ClearOwnedBuildsRequestMsg>;
template struct Codec<ApplyDamageToCompanionRequestMsg>;
template struct Codec<PlacedBuildCountsRequestMsg>;
template struct Codec<PlacedBuildCountsResponseMsg>;
template struct Codec<HomeUpgradeRequestMsg>;
template struct Codec<HomeUpgradeStateMsg>;
template struct Codec<BushSnapshotRequestMsg>;
template struct Codec<BushHarvestRequestMsg>;
template struct Codec<BushFullSnapshotMsg>;
template struct Codec<BushDeltaMsg>;
template struct Codec<BushHarvestResponseMsg>;
template struct Codec<BonfireSnapshotRequestMsg>;
template struct Codec<BonfireToggleRequestMsg>;
template struct Codec<BonfireFullSnapshotMsg>;
template struct Codec<BonfireDeltaMsg>;
template struct Codec<BonfireDespawnMsg>;
template struct Codec<ApplyDamageToPlayerRequestMsg>;
template struct Codec<BuildMoveRequestMsg>;

}  // namespace cinder
