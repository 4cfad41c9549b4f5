#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/pack/entry.h"
#include "tools/bake/art/canvas.h"

namespace cinder::bake {

/// Adds the sprite of a picture, with its shadow's if it casts one, as the options of the recipe's `head` ask.
/// `standIn` takes the place of the drawn pixels.
void AddSpriteEntries(const std::string& key, const Picture& picture, const Statement& head,
                      const std::optional<Bitmap>& standIn, std::vector<Entry>& entries);

}  // namespace cinder::bake
