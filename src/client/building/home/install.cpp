#include "client/building/home/install.h"

#include "client/building/home/go_to_location_ui.h"
#include "client/building/home/home_location_ui.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallHome(Application& app) {
    app.RegisterComponents<HomeLocationUI, GoToLocationUI>();
}

}  // namespace cinder
