#pragma once

#include <vector>

#include "engine/assets/pack/entry.h"
#include "tools/bake/source.h"

namespace cinder::bake {

/// Draws each picture recipe of a source. Every sprite comes with a page of its own key.
std::vector<Entry> BakePictures(const Source& source);

/// Makes one sprite of a PNG or JPEG file.
std::vector<Entry> BakePictureFile(const Source& source);

}  // namespace cinder::bake
