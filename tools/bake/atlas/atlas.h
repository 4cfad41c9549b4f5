#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/pack/pack.h"
#include "engine/assets/pack/sprite_record.h"

namespace cinder::bake {

/// The start of the keys of the pages of the atlas `name`; a folder's own atlas is named by the folder.
std::string AtlasPrefix(std::string_view name);

/// The atlas that a sprite waits for: the one its page names, else that of `folder`, its recipe's folder.
std::string AtlasOf(const SpriteRecord& sprite, std::string_view folder);

/// Gathers the sprites of `pictures` that name no page, or the prefix of the atlas `name`, into the pages of that
/// atlas. Until then the pixels of such a sprite are the page with its own key. Sprites that name another page keep it.
std::vector<Entry> BuildAtlas(std::string_view name, const Pack& pictures);

}  // namespace cinder::bake
