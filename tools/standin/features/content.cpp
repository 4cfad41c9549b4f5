// The content host: it serves the packs that the game downloads, as the build left them for upload.

#include <filesystem>

#include "base/bytes.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/pack/content_catalog.h"
#include "engine/platform/storage/files.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {

void InstallContent(StandIn& server) {
    server.web.On(std::string(StandIn::kPacksPath), [](const WebRequest& request) -> WebReply {
        const std::string_view wanted = std::string_view(request.name).substr(StandIn::kPacksPath.size());
        const auto hosted = AssetLibrary::ShippedFolder() / ContentCatalog::kHostedFolder;
        // The name is compared with the files that are there, and never made into a path.
        std::error_code error;
        for (const auto& file : std::filesystem::directory_iterator(hosted, error)) {
            if (file.path().filename() != wanted) continue;
            // As bytes, which the library sends as they are: it would pack a body that it takes for text, and packing
            // a pack at its strongest setting keeps the client waiting for a first byte for longer than it waits.
            if (const auto bytes = ReadFileBytes(file.path()))
                return {.body = std::string(AsText(*bytes)), .contentType = "application/octet-stream"};
        }
        return {.status = 404};
    });
}

}  // namespace cinder::standin
