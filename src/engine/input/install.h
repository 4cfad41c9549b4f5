/*
 * Declares the one call that connects input to an application.
 */
#pragma once

namespace cinder {

class Application;

void InstallInput(Application& app);

}  // namespace cinder
