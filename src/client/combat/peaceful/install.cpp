/*
 * Registers the peaceful NPC components and has a raw message route create the spawner when a
 * snapshot arrives.
 */
#include "client/combat/peaceful/install.h"

#include "client/combat/peaceful/npc_kvest.h"
#include "client/combat/peaceful/peaceful_npc_mark.h"
#include "client/combat/peaceful/peaceful_npc_spawner.h"
#include "client/combat/peaceful/seasonal_human_leg_alignment.h"
#include "client/net/message_routes.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"

namespace cinder {

void InstallPeacefulNpcs(Application& app) {
    // The route runs for later snapshots too, so an existing spawner moves its subscription over
    // when the client has been replaced.
    app.RegisterComponents<NPC_Kvest, PeacefulNpcMark, PeacefulNpcSpawner, SeasonalHumanLegAlignment>();
    // Before the snapshot's event, so that the spawner hears it.
    Service<MessageRoutes>().AddRaw(MessageId::PeacefulNpcSnapshot,
                                    [](PayloadView) { PeacefulNpcSpawner::EnsureInstance(); });
}

}  // namespace cinder
