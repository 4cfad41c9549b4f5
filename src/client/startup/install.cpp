#include "client/startup/install.h"

#include "engine/scene/application.h"

namespace cinder {

void InstallStartup(Application& app) {
    (void)app;
}

}  // namespace cinder
