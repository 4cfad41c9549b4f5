/*
 * Registers the home components with the application and routes the base terrain state to
 * BaseTerrainClient; InstallBuilding calls it as part of its own setup.
 */
#include "client/building/home/install.h"

#include "client/building/home/base_terrain_client.h"
#include "client/building/home/go_to_location_ui.h"
#include "client/building/home/home_location_ui.h"
#include "client/building/home/home_territory_border_sprites.h"
#include "client/building/home/home_territory_fence.h"
#include "client/net/message_routes.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/session/administration.h"

namespace cinder {

void InstallHome(Application& app) {
    app.RegisterComponents<HomeLocationUI, GoToLocationUI, HomeTerritoryBorderSprites, HomeTerritoryFence,
                           BaseTerrainClient>();
    // The route is added at once, so the MessageRoutes service must be available before
    // InstallHome runs.
    Service<MessageRoutes>().Add<BaseTerrainStateMsg>(&BaseTerrainClient::OnState);
}

}  // namespace cinder
