#include "client/shell/localization/install.h"

#include "client/shell/localization/localization_manager.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallLocalization(Application& app) {
    app.AddStartupStep(StartupPhase::BeforeFirstScene, LocalizationManager::Bootstrap);
}

}  // namespace cinder
