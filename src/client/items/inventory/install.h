#pragma once

namespace cinder {

class Application;

/// The inventory window, its slots and the server's state of what the player carries.
void InstallInventory(Application& app);

}  // namespace cinder
