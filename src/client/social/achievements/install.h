#pragma once

namespace cinder {

class Application;

/// The achievements window of the own and of the shown profile.
void InstallAchievements(Application& app);

}  // namespace cinder
