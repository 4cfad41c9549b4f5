#pragma once

namespace cinder {

class Application;

/// The player's profile with its statistics, showcase and doll, and the menu of actions on a tapped player.
void InstallProfile(Application& app);

}  // namespace cinder
