/*
 * Declares the call that registers the map comparison as a service.
 */
#pragma once

namespace cinder {

class Application;

void InstallMapCompare(Application& app);

}  // namespace cinder
