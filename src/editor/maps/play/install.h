/*
 * Declares the one call that plugs map play into an Application.
 */
#pragma once

namespace cinder {

class Application;

void InstallMapPlay(Application& app);

}  // namespace cinder
