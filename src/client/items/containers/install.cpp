#include "client/items/containers/install.h"

#include "client/items/containers/corpse_slot_ui.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallContainers(Application& app) {
    app.RegisterComponents<CorpseSlotUI>();
}

}  // namespace cinder
