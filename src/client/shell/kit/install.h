#pragma once

namespace cinder {

class Application;

void InstallKit(Application& app);

}  // namespace cinder
