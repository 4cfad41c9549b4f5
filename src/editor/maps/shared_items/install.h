/*
 * Declares the call that registers the shared items with the application.
 */
#pragma once

namespace cinder {

class Application;

void InstallSharedItems(Application& app);

}  // namespace cinder
