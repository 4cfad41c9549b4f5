/*
 * Entry point that hooks the settings code into an application.
 */
#pragma once

namespace cinder {

class Application;

void InstallSettings(Application& app);

}  // namespace cinder
