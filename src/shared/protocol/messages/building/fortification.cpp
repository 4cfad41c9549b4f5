/*
 * Compiles the codecs of the medical centre, fence, barrel and ally NPC messages in one place, so
 * that code including only the header can link against them.
 */
#include "shared/protocol/messages/building/fortification.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<ApplyDamageToBarrelRequestMsg>;
template struct Codec<MedicalCenterSnapshotRequestMsg>;
template struct Codec<MedicalCenterFullSnapshotMsg>;
template struct Codec<MedicalCenterDeltaMsg>;
template struct Codec<FenceFullSnapshotMsg>;
template struct Codec<FenceDeltaMsg>;
template struct Codec<FenceDespawnMsg>;
template struct Codec<BarrelFullSnapshotMsg>;
template struct Codec<BarrelDeltaMsg>;
template struct Codec<BarrelDespawnMsg>;
template struct Codec<AllyNpcSnapshotRequestMsg>;
template struct Codec<AllyNpcFullSnapshotMsg>;
template struct Codec<AllyNpcDeltaMsg>;
// UnpackInto is a function template of its own, which the Codec instantiations do not cover, so
// another message type decoded into an existing object needs its own line like this.
template void MessageCodec::UnpackInto(PayloadView, AllyNpcDeltaMsg&);
template struct Codec<AllyNpcSpawnMsg>;
template struct Codec<AllyNpcDespawnMsg>;
template struct Codec<AllyNpcFloatTextMsg>;

}  // namespace cinder
