/*
 * Explicitly instantiates the codec of each message that defense_capture.h declares, with the
 * template bodies taken from codec_definition.h. Keeping this in one source file lets headers name
 * the codecs without pulling in those bodies.
 */
#include "shared/protocol/messages/modes/defense_capture.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

// A message added to the header needs its line here too: its Unpack alias only refers to the codec
// and gives no body.
template struct Codec<DefenseStartSoloRequestMsg>;
template struct Codec<DefenseMatchStartedMsg>;
template struct Codec<DefenseWaveStateMsg>;
template struct Codec<DefenseMatchEndedMsg>;
template struct Codec<DefenseQueueStatusMsg>;
template struct Codec<DefenseQueueEnterRequestMsg>;
template struct Codec<DefenseQueueCancelRequestMsg>;
template struct Codec<DefenseMatchConfirmStatusMsg>;
template struct Codec<DefenseMatchOfferMsg>;
template struct Codec<DefenseMatchAcceptMsg>;
template struct Codec<DefenseMatchDeclineMsg>;
template struct Codec<DefenseSpectatorStartedMsg>;
template struct Codec<DefenseForfeitMsg>;
template struct Codec<DefenseSpectatorEndedMsg>;
template struct Codec<DefenseStartGroupRequestMsg>;
template struct Codec<DefenseDoubleRewardRequestMsg>;
template struct Codec<DefenseDoubleRewardResponseMsg>;
template struct Codec<DefenseStartHomeRequestMsg>;
template struct Codec<DefenseSkipWaitRequestMsg>;
template struct Codec<CaptureModeStartRequestMsg>;
template struct Codec<CapturePointsSnapshotMsg>;
template struct Codec<CapturePointCollectRequestMsg>;
template struct Codec<CapturePointCollectResponseMsg>;

}  // namespace cinder
