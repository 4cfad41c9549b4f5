#pragma once

namespace cinder {

class Application;

/// The death panel and the defense result.
void InstallDeath(Application& app);

}  // namespace cinder
