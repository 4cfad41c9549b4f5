/*
 * Instantiates the codec of each vehicle message in bike.h, one line per record. The Unpack names
 * at the end of that header refer to functions of these codecs, so a new message needs a line here
 * besides its struct and its entry in fwd.h.
 */
#include "shared/protocol/messages/world/bike.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<BikeSpawnedForPlayerMessage>;
template struct Codec<BikeFullSnapshotMsg>;
template struct Codec<MountBikeMessage>;
template struct Codec<DismountBikeMessage>;
template struct Codec<BikeSpawnRequestMsg>;
template struct Codec<BikeInputMessage>;
template struct Codec<BikeDeltaMsg>;
template struct Codec<MountResponseMessage>;
template struct Codec<DismountResponseMessage>;
template struct Codec<MountRequestMessage>;
template struct Codec<DismountRequestMessage>;
template struct Codec<PlayerMountStateMessage>;
template struct Codec<BikeDespawnMsg>;
template struct Codec<BikeCooldownStateMsg>;
template struct Codec<PassengerMountRequestMsg>;
template struct Codec<PassengerDismountRequestMsg>;
template struct Codec<PassengerMountResponseMsg>;
template struct Codec<NearWaterStateMsg>;
template struct Codec<EntityHealthStateMsg>;

}  // namespace cinder
