#include "client/world/weather/install.h"

#include "client/world/weather/acid_rain_client_effect.h"
#include "client/world/weather/sandstorm_client_effect.h"
#include "client/world/weather/weather_client_controller.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallWeather(Application& app) {
    // The client root adds the controller by name; the controller adds the overlays when they are first needed.
    app.RegisterComponents<WeatherClientController, AcidRainClientEffect, SandstormClientEffect>();
}

}  // namespace cinder
