#pragma once

namespace cinder {

class Application;

/// The local player's military rank and the insignia of every rank.
void InstallRanks(Application& app);

}  // namespace cinder
