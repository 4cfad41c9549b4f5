#pragma once

#include <string_view>

#include "base/math.h"

namespace cinder {

class Object;

/// What the views of placed storages, recyclers and stations share.
namespace PlacedObjectView {

/// Puts the object where the server placed it, a little deeper the higher it stands, and turns its picture the way it
/// was placed.
void Place(Object& object, Vec2 position, Object* image, bool flipX);
/// How much z the fences, stations and allies have for each unit of y: their views' depth factor.
inline constexpr float DepthFactor = 0.0001f;
/// Where a fence, station or ally stands on the ground at that position.
inline Vec3 StationAt(Vec2 position) {
    return {position, position.y * DepthFactor};
}
/// Turns the picture the way the object was placed: mirrored for `flipX`, as drawn otherwise.
void Face(Object* image, bool flipX);
/// Whether the local player placed it; an object without an owner's name is nobody's.
bool IsLocalPlayers(std::string_view ownerName);
/// Whether a press at that point of the screen grabs one of the player's own builds to move it in build mode, which
/// then opens nothing.
bool IsGrabbedToMove(Vec2 screenPosition);

}  // namespace PlacedObjectView
}  // namespace cinder
