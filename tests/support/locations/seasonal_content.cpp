/*
 * Follows a scene id to its content's address, then to the pack cataloged under that address, and
 * makes both pack and scene available. Either lookup may come up empty, and then nothing is
 * mounted or defined.
 */
#include "tests/support/locations/seasonal_content.h"

#include "client/world/seasonal/seasonal_remote_content_config.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/pack/content_catalog.h"
#include "engine/assets/pack/pack.h"
#include "engine/remote_content/remote_content.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"

namespace cinder {

std::optional<std::string> MountSeasonalContent(int32_t sceneId) {
    const auto address = Service<SeasonalRemoteContentConfig>().TryGetAddress(sceneId);
    if (!address) return std::nullopt;
    const CatalogedPack* pack = Service<RemoteContent>().FindByAddress(*address);
    if (!pack) return std::nullopt;
    auto& library = Service<AssetLibrary>();
    // Both this check and the one for the scene let a test ask for the same location twice.
    if (!library.IsMounted(pack->label)) {
        library.Mount(pack->label,
                      Pack::Open(AssetLibrary::ShippedFolder() / ContentCatalog::kHostedFolder / pack->FileName()));
    }
    if (!Scenes::FindDefinition(*address)) DefineAuthoredScene(*address, Scene::kNoIndex);
    return address;
}

}  // namespace cinder
