#pragma once

namespace cinder {

class Application;

/// The emote panel and the emotes that the player owns.
void InstallEmotes(Application& app);

}  // namespace cinder
