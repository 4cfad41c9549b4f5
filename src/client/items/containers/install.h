#pragma once

namespace cinder {

class Application;

/// The world's containers: storages, backpacks and recyclers, with the slot widget that every container panel uses.
void InstallContainers(Application& app);

}  // namespace cinder
