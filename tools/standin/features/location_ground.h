#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/math.h"

namespace cinder::standin {

class StandIn;

/// Lays a walk grid over a scene whose rooms are placed anew for each visit, as a dungeon's floor is, in place of what
/// the scene had: its walkers keep to that floor's walls from then on. Bytes that hold no grid leave it open.
void UseGround(StandIn& server, int32_t scene, ByteView grid);
/// Lets go of all that the stand-in keeps of a scene's ground, its walk grid and what it has found on it, as of a
/// dungeon run's floor once the run is over and nobody stands there: should the scene be asked of again, it has the
/// ground of the location that it is, as at first.
void ForgetGround(StandIn& server, int32_t scene);
/// Whether the stand-in keeps the ground of a scene, read or laid over it.
bool KeepsGround(StandIn& server, int32_t scene);
/// Where `from` gets to by `step` in a scene, on the walk grid that the client has too: along the walls of what blocks
/// the way. Scenes without a grid block nothing.
Vec2 WalkOnGround(StandIn& server, int32_t scene, Vec2 from, Vec2 step);
/// How a walker who meets what blocks his way goes on.
enum class Sliding {
    /// Along the grid's axes, or else along the world's: a creature, which finds its way round by corners.
    AlongAxes,
    /// So too, or else turned aside as far as he must, up to square to his way, at the share of his step that goes
    /// that way: a player, who slides round a tree that he walks into as a game server lets him.
    RoundObstacles,
};
/// Where a walker at `from` gets to by one turn's `step` in a scene: by the rule of the client's own paths, through no
/// blocked cell and through no corner where a blocked cell touches the line, so that he can always walk back the way he
/// came; against a wall he slides as `sliding` says. Scenes without a grid block nothing.
Vec2 StepOnGround(StandIn& server, int32_t scene, Vec2 from, Vec2 step, Sliding sliding = Sliding::AlongAxes);
/// A round stretch of ground that a walker keeps to.
struct Circle {
    Vec2 centre{0};
    float radius = 0;
};
/// Whether a walker goes straight from `from` to `to` in a scene by the rule of `StepOnGround`, and, when he keeps to
/// `within`, without leaving it.
bool IsWayOpen(StandIn& server, int32_t scene, Vec2 from, Vec2 to, std::optional<Circle> within = {});
/// Whether a shot from `from` reaches `to` in a scene, by the rule of the client's guns: through no wall cell between
/// the two. Scenes without a grid stop nothing.
bool IsShotOpen(StandIn& server, int32_t scene, Vec2 from, Vec2 to);
/// The corners of a way from `from` round what blocks it to `to`, or to the open place nearest to it, each reached
/// from the one before in a straight line by the rule of `StepOnGround`; `from` itself is left out. Empty where there
/// is no way, or no need of one: a scene without a grid blocks nothing. One who keeps to `within` looks for a way only
/// there, and so no further than it reaches: one to a goal beyond it ends at its edge.
std::vector<Vec2> WayOnGround(StandIn& server, int32_t scene, Vec2 from, Vec2 to, std::optional<Circle> within = {});
/// Where players arrive in a scene; the origin for a scene without an authored entry.
Vec2 EntryOf(StandIn& server, int32_t scene);
/// Every place where players arrive in a scene: its entry, and where each way from another location brings them.
const std::vector<Vec2>& ArrivalsOf(StandIn& server, int32_t scene);
/// Where the scene's transition points to other locations stand.
std::vector<Vec2> ExitsOf(StandIn& server, int32_t scene);
/// Where one who stands at `at` in `scene` arrives in `toScene` through a transition point of `scene` to it within
/// `reach` of him, of its point or, for a way out as wide as its road, of the line along its middle: the nearest such
/// point's arrival, if there is one.
std::optional<Vec2> ArrivalThroughExit(StandIn& server, int32_t scene, Vec2 at, int32_t toScene, float reach);
/// Whether one who arrives in a scene walks, or swims, to `point`. Anywhere in a scene without a grid.
bool IsReachable(StandIn& server, int32_t scene, Vec2 point);
/// Whether someone may stand at `point`: on dry ground of the scene's grid that nothing blocks.
bool IsStandable(StandIn& server, int32_t scene, Vec2 point);
/// Whether `point` lies on the scene's map, `margin` or more from each of its edges. Anywhere in a scene without a
/// grid.
bool IsWithinMap(StandIn& server, int32_t scene, Vec2 point, float margin = 0);
/// Whether a picture of the scenery is drawn over a figure that stands at `point`: a tree's crown or a roof, which
/// turns see-through only for a player who stands behind it himself, and so hides from him whoever else stands there.
bool IsUnderCover(StandIn& server, int32_t scene, Vec2 point);
/// The nearest place to `wanted` where a person has room to stand: a dry, open cell whose neighbours are open too, so
/// that nobody stands inside or against a prop, and farther than `apart` from each of `others`. `wanted` itself in a
/// scene without a grid, or where nothing near has room.
Vec2 RoomNear(StandIn& server, int32_t scene, Vec2 wanted, std::span<const Vec2> others = {}, float apart = 0);
/// The nearest place to `wanted` that has room as `RoomNear` has it, that one who arrives in the scene walks to, and
/// that `fits`, in the widest of `clearings` that has one: open ground all round it as far as that radius, where
/// nothing stops a walker. None where there is no such place. `wanted` itself in a scene without a grid, when it fits.
std::optional<Vec2> ReachableRoomNear(StandIn& server, int32_t scene, Vec2 wanted, std::span<const float> clearings,
                                      const std::function<bool(Vec2)>& fits);
/// A place `gap` from `at` where someone may stand: east of it, or else the first of the other points of the compass
/// that is standable, or else the room nearest to the east.
Vec2 StandableBeside(StandIn& server, int32_t scene, Vec2 at, float gap);

/// A place that the scene keeps for one of its people, by the character's key.
struct PersonPlace {
    std::string key;
    Vec2 position{0};
};
/// In the order in which the scene lists them.
const std::vector<PersonPlace>& PeopleOf(StandIn& server, int32_t scene);

}  // namespace cinder::standin
