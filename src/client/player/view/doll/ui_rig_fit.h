#pragma once

#include "base/math.h"
#include "engine/assets/asset.h"

namespace cinder {

class Image;
struct ItemScriptblObjectsOnline;
class Sprite;

/// Puts sprites into images so that they turn about the same point as in the world. A null image is skipped.
namespace UiRigFit {

void Set(Image* image, Asset<Sprite> sprite);
/// The image turns about the point that the hand holds.
void SetHeldWeapon(Image* image, Asset<Sprite> sprite, Vec2 offsetPixels);
/// What an item shows on a head: its worn sprite, else its icon. Null without an item.
Asset<Sprite> HeadSprite(const ItemScriptblObjectsOnline* item);

}  // namespace UiRigFit
}  // namespace cinder
