#pragma once

namespace cinder {

class Application;

/// The player's standing: reputation by region and what it opens, military rank, and the skill tree.
void InstallProgression(Application& app);

}  // namespace cinder
