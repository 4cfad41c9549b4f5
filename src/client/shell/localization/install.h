/*
 * Declares the one call that sets up localisation for an application.
 */
#pragma once

namespace cinder {

class Application;

void InstallLocalization(Application& app);

}  // namespace cinder
