#pragma once

#include <vector>

#include "engine/assets/pack/entry.h"
#include "tools/bake/source.h"

namespace cinder::bake {

/// Copies installed fonts into the pack. Each line is `font "Key" FileName.ttf`.
std::vector<Entry> BakeFonts(const Source& source);

}  // namespace cinder::bake
