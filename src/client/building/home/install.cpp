#include "client/building/home/install.h"

#include "client/building/home/go_to_location_ui.h"
#include "client/building/home/home_location_ui.h"
#include "client/building/home/home_territory_border_sprites.h"
#include "client/building/home/home_territory_fence.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallHome(Application& app) {
    app.RegisterComponents<HomeLocationUI, GoToLocationUI, HomeTerritoryBorderSprites, HomeTerritoryFence>();
}

}  // namespace cinder
