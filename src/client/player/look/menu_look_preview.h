#pragma once

#include <optional>

#include "shared/catalogs/characters/character_look.h"

namespace cinder {

class TextureUI;

/// Paints a look on the dolls of the inventory and the profile. For any other doll, call `Doll::SetLook`.
namespace MenuLookPreview {

void ApplyInventory(const TextureUI& ui, const std::optional<CharacterLook>& look);
void ApplyProfile(const TextureUI& ui, const std::optional<CharacterLook>& look);

}  // namespace MenuLookPreview
}  // namespace cinder
