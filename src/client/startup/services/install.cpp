#include "client/startup/services/install.h"

#include "client/startup/services/error_reporter.h"
#include "client/startup/services/log_exporter.h"
#include "client/startup/services/my_tracker_bridge.h"
#include "engine/scene/application.h"

namespace cinder {
void InstallStartupServices(Application& app) {
    app.RegisterComponents<ErrorReporter, LogExporter>();
    // Before the first scene, so that it sees the errors of the start-up road too.
    app.AddStartupStep(StartupPhase::BeforeFirstScene, ErrorReporter::Boot);
    app.AddStartupStep(StartupPhase::AfterFirstScene, MyTrackerBridge::OnAppStart);
}

}  // namespace cinder
