#pragma once

namespace cinder {

class Application;

/// The views of players, the follow camera and the render scale.
void InstallPlayerViews(Application& app);

}  // namespace cinder
