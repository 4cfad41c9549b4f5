#pragma once

#include <optional>
#include <vector>

#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Canvas;
class CanvasGroup;
class Graphic;
class Label;
class Object;

/// Keeps the names and bars over heads apart: where what is drawn over two players, creatures or turrets would touch,
/// the one further back slides a little to the side, as long as it still hangs over its own figure, or else is lifted
/// above the other, and it goes back again once there is room. What hangs under the
/// feet makes room downwards instead, so that it never climbs onto the figure above it. A text counts by its lines, a
/// bar or a marker by its rectangle. The local player's figure and the plate over it are kept clear of another's:
/// those make room above him, or below his feet when that is the shorter way, and the other way when that one is full,
/// while his own stays where it hangs. A name that finds no room within its reach but on his figure,
/// such as that of a creature biting him from behind, stands over the figure rather than vanish; one that finds none
/// even there is not drawn until it has some, so that no two names ever lie over each other, nor one over his plate.
/// Lives across scenes from the first canvas on.
class OverheadSpacing final : public Component {
public:
    /// World units kept between two names.
    static constexpr float kGap = 0.08f;
    /// A name is never moved by more than this many of its own heights, so that a crowd does not build a tower.
    static constexpr float kHighestLift = 4;
    /// With more names than this on the screen, none is lifted.
    static constexpr size_t kMostPlates = 48;

    /// Which way a canvas moves to make room.
    enum class Room { Above, Below };

    /// Takes a canvas over a head, or under the feet for `Room::Below`, into the spacing, with the texts, bars and
    /// markers that it holds now.
    static void Track(Canvas& canvas, Room room = Room::Above);
    /// How far the canvas is lifted now, in world units, below being negative; 0 for one that is not tracked.
    static float LiftOf(const Canvas& canvas);
    /// How far the canvas is moved to the side now, in world units, left being negative; 0 for one that is not tracked.
    static float ShiftOf(const Canvas& canvas);
    /// Where the local player's figure is drawn now, in the world; none without one.
    static std::optional<Rect> LocalFigure();
    /// Where the local player's figure and the name over it are drawn now, in the world; none without a figure.
    static std::optional<Rect> LocalArea();
    /// Where a tracked canvas draws its texts, bars and markers now, in the world; none while it shows no text, or
    /// while it has no room to show it.
    static std::optional<Rect> AreaOf(const Canvas& canvas);

    /// The local player: the names of others keep off his plate, and off his figure while they have room elsewhere;
    /// what hangs on himself may lie over his figure.
    static void KeepClearOf(Object& player, Object& figure, Canvas* plate);
    /// Forgets the local player, unless another has taken his place.
    static void LetGoOf(const Object& player);
    /// Keeps every name but that of `marked` off the area at the next spacing, such as a marker over a target. The
    /// local player's own name stays over his head all the same: such a marker keeps off `LocalArea` itself.
    static void Reserve(const Rect& area, const Canvas* marked);

    /// Spaces the names now; every frame does so by itself.
    void Space();

private:
    struct Tracked {
        Ref<Canvas> canvas;
        std::vector<Ref<Label>> labels;
        /// Whatever else it draws, such as a health bar under the name.
        std::vector<Ref<Graphic>> shapes;
        /// Its local position without a lift, and the one that the spacing gave it.
        Vec3 home{};
        Vec3 placed{};
        float shift = 0;
        float lift = 0;
        Room room = Room::Above;
        /// Fades the canvas out while it has no room; made the first time it has none.
        Ref<CanvasGroup> fade;
        bool hidden = false;
    };
    struct Plate {
        Tracked* tracked;
        Rect box;  ///< Where what it draws is, in the world, before it is moved.
    };
    /// What a name keeps clear of, unless it hangs on `spares`.
    struct Taken {
        Rect box;
        const Object* spares = nullptr;
        /// Reserved, as a marker that keeps off the local player's name by itself: his name makes no room for it.
        bool reserved = false;
        /// The local player's figure, which a name with no room anywhere else may lie over.
        bool figure = false;
    };

    class RoomSearch;

    void OnLateFrame() override { Space(); }

    static bool DrawnArea(const Tracked& tracked, Rect& box);
    /// The tracked canvases that draw something in view, into `_plates`, where they would hang without a lift; the
    /// others go back to their own place. Once it has found more than `kMostPlates`, all the rest go back unmeasured.
    void GatherPlates();
    /// Gives a plate the room it finds, or hides it where it finds none.
    void PlacePlate(const Plate& plate, bool isOwn);
    static void Place(Tracked& tracked, Vec2 offset);
    static void Hide(Tracked& tracked, bool hidden);
    /// Moves the box off everything placed before it, within its reach, or off all but the local player's figure
    /// with `overFigure`; false when it found no room there.
    bool FindRoom(const Plate& plate, Rect& box, bool overFigure) const;
    bool FigureArea(Rect& box) const;

    std::vector<Tracked> _tracked;
    Ref<Object> _player;
    Ref<Object> _figure;
    Ref<Canvas> _playerPlate;
    std::vector<Taken> _reserved;
    /// What the local player's figure and plate take at this spacing.
    Rect _local;
    // Buffers of the spacing, kept so that a frame allocates nothing.
    std::vector<Plate> _plates;
    std::vector<Taken> _placed;
};

}  // namespace cinder
