/*
 * Instantiates the codecs of the radio, weather and timed-effect messages. Each record with a kId
 * in the header has its line here; the nested state structs have none, as they travel inside other
 * messages.
 */
#include "shared/protocol/messages/world/radio_weather.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<RadioSnapshotRequestMsg>;
template struct Codec<RadioDamageRequestMsg>;
template struct Codec<RadioStationFullSnapshotMsg>;
template struct Codec<RadioStationDeltaMsg>;
template struct Codec<RadioActivateRequestMsg>;
template struct Codec<RainToggleMsg>;
template struct Codec<TimeOfDaySnapshotMsg>;
template struct Codec<LightningSpawnMsg>;
template struct Codec<ActiveEffectsSnapshotMsg>;
template struct Codec<ActiveEffectUpsertMsg>;
template struct Codec<ActiveEffectRemoveMsg>;
template struct Codec<SandstormToggleMsg>;
template struct Codec<AcidRainToggleMsg>;

}  // namespace cinder
