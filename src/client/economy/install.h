#pragma once

namespace cinder {

class Application;

/// The trader's shop, trade between players, the auction and barter.
void InstallEconomy(Application& app);

}  // namespace cinder
