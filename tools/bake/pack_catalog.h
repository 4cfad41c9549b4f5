#pragma once

#include <string>

#include "engine/assets/pack/content_catalog.h"

namespace cinder::bake {

/// The catalogue's row for the pack with these bytes.
CatalogedPack DescribePack(std::string label, const std::string& bytes);

}  // namespace cinder::bake
