#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/bake/pipeline.h"

namespace cinder::bake {

struct GalleryOptions {
    std::string filter;  ///< Part of a sprite's key or of its source's path, in any case.
    int zoom = 0;        ///< 0 chooses by the size of a sheet's sprites.
};

/// Draws labelled contact sheets of each source's sprites into `folder`, and gives their files.
std::vector<std::filesystem::path> WriteGallery(const std::vector<BakedSource>& sources,
                                                const std::filesystem::path& folder, const GalleryOptions& options);

}  // namespace cinder::bake
