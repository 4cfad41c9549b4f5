/*
 * Explicitly instantiates Codec for the scene and server transfer records, so the members' code is
 * generated in this one translation unit, the one that includes the codec's definition beside the
 * records' own header.
 */
#include "shared/protocol/messages/session/scene_change.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<ChangeSceneMsg>;
template struct Codec<ChangeSceneMsgClient>;
template struct Codec<DeatchSceneMsg>;
template struct Codec<DeatchSceneMsgClient>;
template struct Codec<MapSceneMsg>;
template struct Codec<MapSceneMsgClient>;
template struct Codec<ProvodnikSceneMsg>;
template struct Codec<ProvodnikSceneMsgClient>;
template struct Codec<RespawnRequest>;
template struct Codec<InterServerTransferMsg>;
template struct Codec<HomeEnterRequest>;
template struct Codec<HomeExitRequest>;

}  // namespace cinder
