/*
 * Declares the single call that sets up the theme.
 */
#pragma once

namespace cinder {

class Application;

void InstallTheme(Application& app);

}  // namespace cinder
