#pragma once

namespace cinder {

class Application;

/// The battle pass panel.
void InstallBattlePass(Application& app);

}  // namespace cinder
