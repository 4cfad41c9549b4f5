#pragma once

namespace cinder {

class Application;

/// Canvases, graphics and layout, with their template elements.
void InstallUi(Application& app);

}  // namespace cinder
