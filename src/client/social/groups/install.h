#pragma once

namespace cinder {

class Application;

/// The group tab, its invitations and the group panel of the HUD.
void InstallGroups(Application& app);

}  // namespace cinder
