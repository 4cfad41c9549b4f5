#pragma once

namespace cinder {

class Application;

/// The home shelter: its window, the travel confirmation, the territory's border and fence, and the bases' ground
/// cover.
void InstallHome(Application& app);

}  // namespace cinder
