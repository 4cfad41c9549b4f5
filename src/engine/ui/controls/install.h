#pragma once

namespace cinder {

class Application;

/// Pointer events and the controls, with their template elements. Needs `InstallInput` and `InstallUi`.
void InstallControls(Application& app);

}  // namespace cinder
