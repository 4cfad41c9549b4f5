#pragma once

namespace cinder {

class Application;

/// The manual skill tree and the bonuses of its levels.
void InstallSkills(Application& app);

}  // namespace cinder
