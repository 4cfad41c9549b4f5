/*
 * Compiles the codecs of the workbench and recycler messages. The explicit instantiations build
 * them here from the templates in codec_definition.h, so code that uses the messages needs just
 * their header. A message added to that header needs a line here too, or calls to its codec may
 * fail to link.
 */
#include "shared/protocol/messages/building/workbench_recycler.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<WorkbenchSnapshotRequestMsg>;
template struct Codec<WorkbenchFullSnapshotMsg>;
template struct Codec<WorkbenchSpawnMsg>;
template struct Codec<WorkbenchDespawnMsg>;
template struct Codec<WorkbenchStateMsg>;
template struct Codec<WorkbenchUpgradeRequestMsg>;
template struct Codec<WorkbenchUpgradeResponseMsg>;
template struct Codec<RecyclerSnapshotRequestMsg>;
template struct Codec<RecyclerFullSnapshotMsg>;
template struct Codec<RecyclerSpawnMsg>;
template struct Codec<RecyclerDespawnMsg>;
template struct Codec<RecyclerStateMsg>;
template struct Codec<RecyclerUpgradeRequestMsg>;
template struct Codec<RecyclerUpgradeResponseMsg>;
template struct Codec<RecyclerOpenRequestMsg>;
template struct Codec<RecyclerContentsMsg>;
template struct Codec<RecyclerDepositRequestMsg>;
template struct Codec<RecyclerWithdrawRequestMsg>;
template struct Codec<RecyclerActionResponseMsg>;
template struct Codec<RecyclerMoveRequestMsg>;

}  // namespace cinder
