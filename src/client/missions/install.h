#pragma once

namespace cinder {

class Application;

/// The player's missions: their model, what NPCs and markers ask of it, and its replies from the server.
void InstallMissions(Application& app);

}  // namespace cinder
