/*
 * Declares the startup hook that registers the editor's world generator.
 */
#pragma once

namespace cinder {

class Application;

void InstallMapWorldGenerator(Application& app);

}  // namespace cinder
