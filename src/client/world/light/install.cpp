#include "client/world/light/install.h"

#include "client/world/light/night_lamp_controller.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallLight(Application& app) {
    app.RegisterComponents<NightLampController>();
    app.AddStartupStep(StartupPhase::AfterFirstScene, NightLampController::Boot);
}

}  // namespace cinder
