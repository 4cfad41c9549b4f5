/*
 * Declares the call that sets up game audio and voice.
 */
#pragma once

namespace cinder {

class Application;

void InstallGameAudio(Application& app);

}  // namespace cinder
