#pragma once

namespace cinder {

class Application;

/// The playback of recorded sessions, and their browser.
void InstallDemo(Application& app);

}  // namespace cinder
