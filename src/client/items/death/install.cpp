#include "client/items/death/install.h"

#include "client/items/death/death_ui.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallDeath(Application& app) {
    app.RegisterComponents<DeathUi>();
}

}  // namespace cinder
