/*
 * Registers the shared maps browser's component type with the application it is given.
 */
#include "editor/maps/browser/install.h"

#include "editor/maps/browser/shared_maps_browser.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallSharedMapsBrowser(Application& app) {
    app.RegisterComponents<SharedMapsBrowser>();
}

}  // namespace cinder
