#include "client/player/view/install.h"

#include "client/player/view/camera/main_camera.h"
#include "client/player/view/camera/mobile_render_scale.h"
#include "client/player/view/player_view.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallPlayerViews(Application& app) {
    app.RegisterComponents<PlayerView, MainCamera>();
    app.AddStartupStep(StartupPhase::BeforeFirstScene, [] { MobileRenderScale::ApplySaved(); });
}

}  // namespace cinder
