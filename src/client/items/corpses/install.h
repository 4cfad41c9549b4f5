#pragma once

namespace cinder {

class Application;

/// Corpses with their loot, and berry bushes.
void InstallCorpses(Application& app);

}  // namespace cinder
