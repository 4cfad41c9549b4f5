/*
 * Registers the lamp, shadow and seasonal light components, then queues the lamp and shadow Boot
 * steps for after the first scene, so the types are registered before either step can add them to
 * a scene.
 */
#include "client/world/light/install.h"

#include "client/world/light/dynamic_world_shadows.h"
#include "client/world/light/night_lamp_controller.h"
#include "client/world/light/seasonal_atmosphere_lights.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallLight(Application& app) {
    app.RegisterComponents<NightLampController, DynamicWorldShadows>();
    app.RegisterComponents<HalloweenAtmosphere, ValentineAtmosphere, SeasonalPropLights, NewYearWarmLight>();
    app.AddStartupStep(StartupPhase::AfterFirstScene, NightLampController::Boot);
    app.AddStartupStep(StartupPhase::AfterFirstScene, DynamicWorldShadows::Boot);
}

}  // namespace cinder
