/*
 * Declares the call that provides the map editor's play simulations.
 */
#pragma once

namespace cinder {

class Application;

void InstallMapSimulation(Application& app);

}  // namespace cinder
