#pragma once

namespace cinder {

class Application;

/// The sign-in scene: password, registration and guest accounts, and the checks of what is typed.
void InstallSignIn(Application& app);

}  // namespace cinder
