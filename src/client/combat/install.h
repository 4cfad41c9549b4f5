#pragma once

namespace cinder {

class Application;

/// Targets, hit feedback, creatures and their warnings.
void InstallCombat(Application& app);

}  // namespace cinder
