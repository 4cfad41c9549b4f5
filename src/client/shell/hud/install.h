#pragma once

namespace cinder {

class Application;

void InstallHud(Application& app);

}  // namespace cinder
