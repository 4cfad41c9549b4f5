#pragma once

#include "client/player/view/figure/figure_parts.h"
#include "engine/assets/asset.h"

namespace cinder {

class Sprite;

/// The sprites of a body without clothes, from the sheet "playernull".
namespace BareBody {

/// Null, after one logged error, when the sheet lacks it.
const Asset<Sprite>& SpriteOf(BodyPart part);
/// The player registry's bare sprite of that part, which views and dolls compare with; the sheet's without a registry.
Asset<Sprite> Current(BodyPart part);

}  // namespace BareBody
}  // namespace cinder
