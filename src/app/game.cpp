/*
 * Builds a game that is ready to start, in a fixed order: the platform first, isolated or real,
 * then the settings on its services, the deployment, the main data pack, and the modules last. A
 * failure on the way throws out of the constructor, so no half-built game is left behind.
 */
#include "app/game.h"

#include <stdexcept>
#include <utility>

#include "app/install.h"
#include "engine/assets/asset_library.h"
#include "engine/input/desktop_events.h"
#include "engine/platform/install.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/folders.h"
#include "engine/render/window.h"

namespace cinder {

const char* Game::Version() {
    return CINDER_VERSION;
}

Game::Game(GameOptions options) : Application(std::move(options.clock)) {
    if (options.isolated) {
        // `value()` throws when `isolated` is set without a data folder, so an isolated game never
        // falls back to the player's own.
        InstallIsolatedPlatform(options.dataFolder.value());
    } else {
        InstallPlatform(kProgram, options.dataFolder);
    }
    Service<Platform>().applicationVersion = Version();
    Service<Window>().KeepCompiledShadersIn(Service<Folders>().Cache() / "shaders");
    if (options.touchScreen) {
        Service<Platform>().isMobile = true;
        Service<DesktopEvents>().mouseIsFinger = true;
        // A phone's game fills its screen: there is no window to size, nor a display block to size it with.
        Window& window = Service<Window>();
        window.SetResolution(window.Size(), WindowMode::FullScreenWindow);
    }
    ProvideService<Deployment>(std::move(options.deployment));
    if (!Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack)) {
        throw std::runtime_error("The game's data is missing from " + AssetLibrary::ShippedFolder().string());
    }
    InstallEverything(*this);
}

}  // namespace cinder
