#pragma once

namespace cinder {

class Application;

/// Throws `DeploymentError` when the deployment's connection settings cannot be read.
void InstallNet(Application& app);

}  // namespace cinder
