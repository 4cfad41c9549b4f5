#pragma once

#include "client/player/view/figure/figure_parts.h"
#include "engine/assets/asset.h"

namespace cinder {

class Sprite;

/// The sprites of a body without clothes, from the sheet "playernull".
namespace BareBody {

/// Null, after one logged error, when the sheet lacks it.
const Asset<Sprite>& SpriteOf(BodyPart part);

}  // namespace BareBody
}  // namespace cinder
