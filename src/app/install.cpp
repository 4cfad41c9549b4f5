#include "app/install.h"

#include "engine/input/install.h"

namespace cinder {

void InstallEverything(Application& app) {
    // The engine. Systems of one frame phase run in this order.
    InstallInput(app);

    // Services.

    // The core game.

    // Features.

    // The map editor.
}

}  // namespace cinder
