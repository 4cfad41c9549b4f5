/*
 * Registers the seasonal rig marker and the wolf gait driver as component types of the
 * application.
 */
#include "client/combat/seasonal/install.h"

#include "client/combat/seasonal/seasonal_npc_rig.h"
#include "client/combat/seasonal/wolf_locomotion.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallSeasonalLooks(Application& app) {
    app.RegisterComponents<SeasonalNpcRigInstance, WolfLocomotion>();
}

}  // namespace cinder
