/*
 * Declares the function that registers the maps browser with an application.
 */
#pragma once

namespace cinder {

class Application;

void InstallSharedMapsBrowser(Application& app);

}  // namespace cinder
