#include "client/world/overhead_spacing.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/text/text_layout.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// How many times a name looks again for a place after it has been lifted, which bounds the work in a crowd.
constexpr int kPasses = 6;
/// World units that a gap may fall short by and still count.
constexpr float kSlack = 1e-4f;
/// World units between two names side by side: about a space, so that they never read as one line.
constexpr float kSideGap = 0.25f;

OverheadSpacing& Spacing() {
    return EnsurePersistentInstance<OverheadSpacing>("OverheadSpacing");
}

/// Whether the object is `root` or lies under it.
bool HangsOn(const Object& object, const Object* root) {
    for (const Object* part = &object; part; part = part->Parent()) {
        if (part == root) return true;
    }
    return false;
}

/// Whether two boxes keep a gap apart, where a box put just a gap away counts as clear of the other, whatever the
/// rounding of the sums.
bool Apart(const Rect& at, const Rect& other) {
    constexpr float kLeastGap = OverheadSpacing::kGap - kSlack;
    return at.Right() + kLeastGap <= other.x || other.Right() + kLeastGap <= at.x || at.y >= other.Top() + kLeastGap ||
           at.Top() + kLeastGap <= other.y;
}

/// From the space of a rectangle on `canvas` or on a canvas within it to the world's, as `UiRect::LocalToWorld` reads
/// it, found once for all the points on it: on a canvas in the world through the outermost canvas's own placement.
Mat4 ToWorld(const UiRect& rect, const Canvas& canvas) {
    if (canvas.Mode() == CanvasMode::World) return rect.Owner().WorldMatrixFrom(canvas.Root().Owner());
    return rect.Owner().WorldMatrix();
}

/// The box of two corners on a rectangle whose matrix is `toWorld`, added up as `UiRect::LocalToWorld` does.
Rect InWorld(const Mat4& toWorld, Vec2 min, Vec2 max) {
    const auto place = [&toWorld](Vec2 point) {
        return Vec2(Vec3(toWorld[3]) + Vec3(toWorld[0] * point.x + toWorld[1] * point.y + toWorld[2] * 0.0f));
    };
    const Vec2 a = place(min);
    const Vec2 b = place(max);
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

/// Where the lines of a label on `canvas` are drawn, in the world.
Rect InkInWorld(const Label& label, const Canvas& canvas) {
    const TextLayout& layout = label.Arranged();
    std::optional<Mat4> toWorld;
    Rect ink;
    for (const TextLayout::Line& line : layout.Lines()) {
        if (line.width <= 0) continue;
        if (!toWorld) toWorld = ToWorld(label.GetRect(), canvas);
        const Vec2 corner = label.TextCorner() + Vec2(line.left, line.top - line.height);
        const Rect area = InWorld(*toWorld, corner, corner + Vec2(line.width, line.height));
        ink = ink.IsEmpty() ? area : ink.Union(area);
    }
    return ink;
}

}  // namespace

void OverheadSpacing::Track(Canvas& canvas, Room room) {
    OverheadSpacing& spacing = Spacing();
    for (const Tracked& tracked : spacing._tracked) {
        if (tracked.canvas == &canvas) return;
    }
    Tracked& tracked = spacing._tracked.emplace_back();
    tracked.canvas = canvas;
    std::vector<Graphic*> graphics;
    canvas.Owner().CollectInChildren(graphics, Include::Inactive);
    for (Graphic* graphic : graphics) {
        if (auto* label = dynamic_cast<Label*>(graphic))
            tracked.labels.emplace_back(label);
        else
            tracked.shapes.emplace_back(graphic);
    }
    tracked.home = tracked.placed = canvas.Owner().LocalPosition();
    tracked.room = room;
}

void OverheadSpacing::KeepClearOf(Object& player, Object& figure, Canvas* plate) {
    OverheadSpacing& spacing = Spacing();
    spacing._player = player;
    spacing._figure = figure;
    spacing._playerPlate = plate;
    if (plate) Track(*plate);
}

void OverheadSpacing::LetGoOf(const Object& player) {
    OverheadSpacing* spacing = FindPersistentInstance<OverheadSpacing>();
    if (spacing && spacing->_player == &player) spacing->_player = nullptr;
}

void OverheadSpacing::Reserve(const Rect& area, const Canvas* marked) {
    if (!area.IsEmpty()) Spacing()._reserved.push_back({area, marked ? &marked->Owner() : nullptr, true});
}

std::optional<Rect> OverheadSpacing::AreaOf(const Canvas& canvas) {
    const OverheadSpacing* spacing = FindPersistentInstance<OverheadSpacing>();
    if (!spacing) return std::nullopt;
    for (const Tracked& tracked : spacing->_tracked) {
        Rect box;
        if (tracked.canvas == &canvas && !tracked.hidden && canvas.Owner().IsActive() && DrawnArea(tracked, box))
            return box;
    }
    return std::nullopt;
}

std::optional<Rect> OverheadSpacing::LocalFigure() {
    const OverheadSpacing* spacing = FindPersistentInstance<OverheadSpacing>();
    if (Rect figure; spacing && spacing->FigureArea(figure)) return figure;
    return std::nullopt;
}

std::optional<Rect> OverheadSpacing::LocalArea() {
    std::optional<Rect> area = LocalFigure();
    const OverheadSpacing* spacing = FindPersistentInstance<OverheadSpacing>();
    if (!area || !spacing->_playerPlate) return area;
    if (const std::optional<Rect> plate = AreaOf(*spacing->_playerPlate)) area = area->Union(*plate);
    return area;
}

float OverheadSpacing::ShiftOf(const Canvas& canvas) {
    const OverheadSpacing* spacing = FindPersistentInstance<OverheadSpacing>();
    if (!spacing) return 0;
    for (const Tracked& tracked : spacing->_tracked) {
        if (tracked.canvas == &canvas) return tracked.shift;
    }
    return 0;
}

float OverheadSpacing::LiftOf(const Canvas& canvas) {
    const OverheadSpacing* spacing = FindPersistentInstance<OverheadSpacing>();
    if (!spacing) return 0;
    for (const Tracked& tracked : spacing->_tracked) {
        if (tracked.canvas == &canvas) return tracked.lift;
    }
    return 0;
}

bool OverheadSpacing::DrawnArea(const Tracked& tracked, Rect& box) {
    box = {};
    const auto add = [&box](const Rect& area) {
        if (!area.IsEmpty()) box = box.IsEmpty() ? area : box.Union(area);
    };
    for (const Ref<Label>& label : tracked.labels) {
        if (label && label->IsActiveAndEnabled() && !label->Text().empty()) add(InkInWorld(*label, *tracked.canvas));
    }
    // Only what a name comes with: a plate that shows no text makes no room for its bar alone.
    if (box.IsEmpty()) return false;
    for (const Ref<Graphic>& shape : tracked.shapes) {
        if (!shape || !shape->IsActiveAndEnabled() || shape->GetColor().a <= 0) continue;
        const UiRect& rect = shape->GetRect();
        add(InWorld(ToWorld(rect, *tracked.canvas), rect.Area().Min(), rect.Area().Max()));
    }
    return true;
}

bool OverheadSpacing::FigureArea(Rect& box) const {
    box = {};
    const Object* figure = _player ? _figure.Get() : nullptr;
    if (!figure || !figure->IsActive()) return false;
    figure->VisitTree(Include::ActiveOnly, [&box](const Object& part) {
        for (const Component& component : part.Components()) {
            const auto* renderer = dynamic_cast<const SpriteRenderer*>(&component);
            if (!renderer || !renderer->IsActiveAndEnabled()) continue;
            const Bounds bounds = renderer->WorldBounds();
            const Rect area = Rect::FromMinMax(Vec2(bounds.min), Vec2(bounds.max));
            if (area.width > 0 && area.height > 0) box = box.IsEmpty() ? area : box.Union(area);
        }
        return false;
    });
    return !box.IsEmpty();
}

void OverheadSpacing::Space() {
    std::erase_if(_tracked, [](const Tracked& tracked) { return !tracked.canvas; });
    // What was reserved counts at this spacing only; whoever wants the room again asks again.
    _placed.assign(_reserved.begin(), _reserved.end());
    _reserved.clear();
    GatherPlates();
    // In a crowd there is no room to make, and the search would cost the frame: the names stay where they hang.
    if (_plates.size() > kMostPlates) {
        for (const Plate& plate : _plates) {
            Hide(*plate.tracked, false);
            Place(*plate.tracked, {});
        }
        return;
    }
    // The local player's plate is placed first, and his figure is taken before the others look for room: neither is
    // covered by a name of someone else. Of the rest, the one lowest on the screen stands in front and keeps its
    // place; those behind it make room.
    const Canvas* own = _player ? _playerPlate.Get() : nullptr;
    std::ranges::sort(_plates, [own](const Plate& a, const Plate& b) {
        const bool aOwn = a.tracked->canvas == own, bOwn = b.tracked->canvas == own;
        return aOwn != bOwn ? aOwn : a.box.y < b.box.y;
    });
    _local = {};
    if (Rect figure; FigureArea(figure)) {
        _placed.push_back({figure, _player.Get(), false, true});
        _local = figure;
    }

    for (const Plate& plate : _plates) PlacePlate(plate, plate.tracked->canvas == own);
}

void OverheadSpacing::GatherPlates() {
    const Camera* camera = Camera::Main();
    const Rect view = camera ? camera->VisibleArea() : Rect{};
    _plates.clear();
    for (Tracked& tracked : _tracked) {
        const Object& owner = tracked.canvas->Owner();
        // Someone else placed it since: that is its place now, without a lift.
        if (owner.LocalPosition() != tracked.placed) {
            tracked.home = tracked.placed = owner.LocalPosition();
            tracked.shift = tracked.lift = 0;
        }
        // Past the most names that are spaced, every one hangs where it is, in view or not, and what it draws need not
        // be measured.
        Rect box;
        if (_plates.size() > kMostPlates || !owner.IsActive() || !DrawnArea(tracked, box) ||
            (camera && !view.Overlaps(box))) {
            Hide(tracked, false);
            Place(tracked, {});
            continue;
        }
        box.x -= tracked.shift;
        box.y -= tracked.lift;
        _plates.push_back({&tracked, box});
    }
}

void OverheadSpacing::PlacePlate(const Plate& plate, bool isOwn) {
    Rect box = plate.box;
    // The local player's own plate shows wherever it ends. Another's that has no room off his figure stands over it
    // rather than vanish, so that whatever bites him from behind is still named; one that has no room even so is not
    // drawn over a name.
    if (!FindRoom(plate, box, false) && !isOwn && !FindRoom(plate, box = plate.box, true)) {
        Hide(*plate.tracked, true);
        Place(*plate.tracked, {});
        return;
    }
    Hide(*plate.tracked, false);
    _placed.push_back({box, &plate.tracked->canvas->Owner()});
    if (isOwn) _local = _local.IsEmpty() ? box : _local.Union(box);
    Place(*plate.tracked, box.Min() - plate.box.Min());
}

/// The search for room for one plate among what was placed before it.
class OverheadSpacing::RoomSearch {
public:
    RoomSearch(const std::vector<Taken>& placed, const Object& hangsOn, bool isOwn, bool overFigure)
        : _placed(placed), _hangsOn(hangsOn), _isOwn(isOwn), _overFigure(overFigure) {}

    /// Whether the plate at `at` keeps clear of what is placed: it need not of what it hangs on, nor the player's own
    /// of the room kept for it, nor, over a figure, of figures.
    bool ClearOf(const Rect& at, const Taken& taken) const {
        return HangsOn(_hangsOn, taken.spares) || (_isOwn && taken.reserved) || (_overFigure && taken.figure) ||
               Apart(at, taken.box);
    }

    bool Clear(const Rect& at) const {
        return std::ranges::all_of(_placed, [&](const Taken& taken) { return ClearOf(at, taken); });
    }

    /// Lifts the box above what it meets, or lowers it below with `downwards`, by at most its reach; false where it
    /// finds no room within it, the box then standing at the end of its reach.
    bool Lift(Rect& at, bool downwards) const {
        const float reach = kHighestLift * at.height;
        const float furthest = downwards ? at.y - reach : at.y + reach;
        const auto within = [&] { return downwards ? at.y >= furthest : at.y <= furthest; };
        bool moved = true;
        for (int pass = 0; moved && within() && pass < kPasses; ++pass) {
            moved = false;
            for (const Taken& taken : _placed) {
                if (ClearOf(at, taken)) continue;
                at.y = downwards ? taken.box.y - kGap - at.height : taken.box.Top() + kGap;
                moved = true;
            }
        }
        if (!within()) {
            at.y = furthest;
            return false;
        }
        return Clear(at);
    }

    /// Slides the box to one side off what it meets, so that it ends at most half its width from where it hung at
    /// `home`; false where it finds no room within that.
    bool Slide(Rect& at, float home, bool leftwards) const {
        const float reach = at.width / 2;
        bool moved = true;
        for (int pass = 0; moved && std::abs(at.x - home) <= reach && pass < kPasses; ++pass) {
            moved = false;
            for (const Taken& taken : _placed) {
                if (ClearOf(at, taken)) continue;
                at.x = leftwards ? taken.box.x - kSideGap - at.width : taken.box.Right() + kSideGap;
                moved = true;
            }
        }
        return std::abs(at.x - home) <= reach && Clear(at);
    }

private:
    const std::vector<Taken>& _placed;
    const Object& _hangsOn;
    bool _isOwn;
    bool _overFigure;
};

bool OverheadSpacing::FindRoom(const Plate& plate, Rect& box, bool overFigure) const {
    const Object& hangsOn = plate.tracked->canvas->Owner();
    const RoomSearch room(_placed, hangsOn, _player && plate.tracked->canvas == _playerPlate, overFigure);
    // What hangs under the feet makes room downwards, and the rest upwards; but a name that meets the local player's
    // figure or plate goes the shorter way round them, so that one of someone just in front of him goes under his feet
    // rather than over his whole figure, far from its owner.
    const bool meetsLocal = !_local.IsEmpty() && !HangsOn(hangsOn, _player.Get()) && !Apart(box, _local);
    const bool down = plate.tracked->room == Room::Below || (meetsLocal && box.Top() - _local.y < _local.Top() - box.y);
    // Beside another, a little way to the side is the nearer room and keeps each name over its own figure: a name
    // slides by at most half its width, so that it still hangs over whoever it names, before it is lifted. The local
    // player's own name stays over his head.
    const bool slides = plate.tracked->room == Room::Above && !HangsOn(hangsOn, _player.Get());
    if (slides && !room.Clear(box)) {
        Rect left = box;
        Rect right = box;
        const bool toLeft = room.Slide(left, box.x, true);
        const bool toRight = room.Slide(right, box.x, false);
        if (toLeft || toRight) {
            box = !toRight || (toLeft && box.x - left.x < right.x - box.x) ? left : right;
            return true;
        }
    }
    Rect found = box;
    if (room.Lift(found, down)) {
        box = found;
        return true;
    }
    // Round the local player either way will do: where the shorter way is taken, the longer one may still be free.
    if (meetsLocal && plate.tracked->room == Room::Above) {
        Rect other = box;
        if (room.Lift(other, !down)) {
            box = other;
            return true;
        }
    }
    box = found;
    return false;
}

void OverheadSpacing::Hide(Tracked& tracked, bool hidden) {
    if (tracked.hidden == hidden) return;
    tracked.hidden = hidden;
    if (!tracked.fade) tracked.fade = tracked.canvas->Owner().Add<CanvasGroup>();
    tracked.fade->SetAlpha(hidden ? 0 : 1);
    tracked.fade->SetBlocksHits(!hidden);
}

void OverheadSpacing::Place(Tracked& tracked, Vec2 offset) {
    if (offset.x == tracked.shift && offset.y == tracked.lift) return;
    tracked.shift = offset.x;
    tracked.lift = offset.y;
    Object& owner = tracked.canvas->Owner();
    const Object* parent = owner.Parent();
    const Vec3 moved(offset, 0);
    tracked.placed = tracked.home + (parent ? parent->WorldToLocalVector(moved) : moved);
    owner.SetLocalPosition(tracked.placed);
}

}  // namespace cinder
