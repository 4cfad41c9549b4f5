#pragma once

namespace cinder {

class Application;

/// Adds the colliders, bodies and trigger events.
void InstallPhysics(Application& app);

}  // namespace cinder
