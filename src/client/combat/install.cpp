#include "client/combat/install.h"

#include "client/combat/feedback/damage_floating_text.h"
#include "client/combat/feedback/npc_floating_text.h"
#include "client/combat/targeting/combat_geometry.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallCombat(Application& app) {
    app.RegisterComponents<CombatGeometry>();
}

}  // namespace cinder
