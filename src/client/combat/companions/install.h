#pragma once

namespace cinder {

class Application;

/// Companions, their health and cooldown on the HUD, and their loot filter.
void InstallCompanions(Application& app);

}  // namespace cinder
