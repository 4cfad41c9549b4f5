/*
 * Declares the call that registers the painter with the application.
 */
#pragma once

namespace cinder {

class Application;

void InstallMapPainter(Application& app);

}  // namespace cinder
