#pragma once

namespace cinder {

class Application;

/// The map editor, which the start menu opens.
void InstallMapEditor(Application& app);

}  // namespace cinder
