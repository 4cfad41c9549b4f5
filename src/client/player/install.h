#pragma once

namespace cinder {

class Application;

/// The player registry, the local input and the on-screen stick.
void InstallPlayers(Application& app);
/// The downed player's countdown and the revive button beside a downed group mate, which need the game's interface.
void InstallDownedPanel(Application& app);

}  // namespace cinder
