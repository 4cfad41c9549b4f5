#pragma once

namespace cinder {

class Application;

/// The player's reputation by region, and its window.
void InstallReputation(Application& app);

}  // namespace cinder
