/*
 * Replaces the default platform services with ones for the chosen folders and, for the real game,
 * the player's desktop. Folders come first in both paths, because the preferences and the secret
 * store are placed inside the data folder.
 */
#include "engine/platform/install.h"

#include "engine/platform/desktop.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/folders.h"
#include "engine/platform/storage/preferences.h"
#include "engine/platform/storage/secret_store.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

void UseFolders(const std::filesystem::path& data, const std::filesystem::path& cache) {
    const Folders& folders = ProvideService<Folders>(data, cache);
    Service<Preferences>().Open(folders.Data() / "preferences.db");
}

}  // namespace

void InstallPlatform(std::string_view program, const std::optional<std::filesystem::path>& dataFolder) {
    if (dataFolder) {
        InstallIsolatedPlatform(*dataFolder);
    } else {
        UseFolders(Folders::UserData(program), Folders::UserCache(program));
    }
    ProvideService<SecretStore>(std::make_unique<DesktopKeyring>(program, Service<Folders>().Data()));
    ProvideService<Desktop, SystemDesktop>();
    // Overwrites the whole record, so an `applicationVersion` set before this call is lost.
    Service<Platform>() = Platform::OfThisMachine();
}

void InstallIsolatedPlatform(const std::filesystem::path& dataFolder) {
    UseFolders(dataFolder, dataFolder / "cache");
}

}  // namespace cinder
