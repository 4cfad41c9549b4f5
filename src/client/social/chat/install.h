#pragma once

namespace cinder {

class Application;

/// The HUD's chat: the channels, private conversations and the names that open profiles.
void InstallChat(Application& app);

}  // namespace cinder
