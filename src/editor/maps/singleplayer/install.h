/*
 * Declares the call that adds the single-player window to an application.
 */
#pragma once

namespace cinder {

class Application;

void InstallSingleplayer(Application& app);

}  // namespace cinder
