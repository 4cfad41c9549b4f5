/*
 * Declares the one call that registers the seasonal component types.
 */
#pragma once

namespace cinder {

class Application;

void InstallSeasonalLooks(Application& app);

}  // namespace cinder
