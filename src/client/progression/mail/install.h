#pragma once

namespace cinder {

class Application;

/// The journal's mail tab.
void InstallMail(Application& app);

}  // namespace cinder
