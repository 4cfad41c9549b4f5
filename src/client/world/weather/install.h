#pragma once

namespace cinder {

class Application;

/// Rain, lightning, acid rain and sandstorms.
void InstallWeather(Application& app);

}  // namespace cinder
