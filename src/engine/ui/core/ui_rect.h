#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "base/rect.h"
#include "base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/core/padding.h"
#include "engine/ui/layout/line_sharing.h"

namespace cinder {

class Camera;
class Canvas;
class CanvasGroup;
class ContentFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;
class RectMask;

/// Indexes a `Vec2`.
enum Axis : int { kAxisX, kAxisY };

/// How a rectangle hangs in its parent's. Anchors are fractions of the parent and the pivot one of the rectangle
/// itself, all from the bottom left corner.
struct RectPlacement {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    /// From the anchors to the pivot.
    Vec2 position{0};
    /// How much larger the rectangle is than the span of its anchors: its size, where they coincide.
    Vec2 sizeDelta{100};

    static void Fields(auto& field, auto& self) {
        field("anchorMin", self.anchorMin);
        field("anchorMax", self.anchorMax);
        field("pivot", self.pivot);
        field("position", self.position);
        field("sizeDelta", self.sizeDelta);
    }
};

/// The rectangle of an interface object, with y up and its pivot at the object's position. Scale and rotation are the
/// object's own, and moving the object moves the rectangle. Changes reach the anchored descendants at once; layout
/// groups follow before the frame is drawn (see `Layout`).
///
/// Each rectangle also knows the last generation of the interface's layout in which it, or anything below it, changed:
/// was shown or hidden, moved, turned or scaled, resized, given another parent or place among its siblings, or
/// changed its parts, its look or its text. A move through the object's own placement counts once the place on the
/// screen was read since the last one, as whoever cares about it reads it. So code that reads the shown interface, and
/// that must do so again only once it changed, asks for the `Generation` before it reads and then whether a tree
/// `ChangedSince` it, or `ShownChangedSince` for what of it is shown.
class UiRect final : public Component {
public:
    /// The enabled interface components of the object, which enter themselves here so that no walk has to search.
    struct Parts {
        Canvas* canvas = nullptr;  ///< Also while it is disabled, since it then hides the subtree.
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        Mask* mask = nullptr;
        RectMask* rectMask = nullptr;
        LayoutGroup* layout = nullptr;
        LayoutElement* element = nullptr;
        ContentFitter* fitter = nullptr;
    };

    static void Describe(TypeBuilder<UiRect>& type);
    /// The rectangle of a new object under `parent`.
    static UiRect& Create(std::string name, Object* parent);

    /// In the object's local space.
    const Rect& Area() const { return _area; }
    Vec2 Size() const { return _area.Size(); }
    float Width() const { return _area.width; }
    float Height() const { return _area.height; }

    /// These keep the anchors. Inside a layout group they fix the size too; 0 leaves it to the group again.
    void SetSize(Vec2 size);
    void SetSize(Axis axis, float length);
    void SetWidth(float width) { SetSize(kAxisX, width); }
    void SetHeight(float height) { SetSize(kAxisY, height); }
    Vec2 SizeDelta() const { return _placement.sizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);
    /// The size that the author or code asked for, whatever layout made of it; 0 on an axis where nobody did.
    Vec2 RequestedSize() const { return _requestedSize; }
    void SetRequestedSize(Vec2 size);

    RectPlacement Placement() const;
    void SetPlacement(const RectPlacement& placement);

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position) { Change(&RectPlacement::position, position); }
    Vec2 AnchorMin() const { return _placement.anchorMin; }
    Vec2 AnchorMax() const { return _placement.anchorMax; }
    void SetAnchorMax(Vec2 anchor) { Change(&RectPlacement::anchorMax, anchor); }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return _placement.pivot; }
    void SetPivot(Vec2 pivot) { Change(&RectPlacement::pivot, pivot); }

    /// From the lower anchor to the bottom left corner.
    Vec2 OffsetMin() const;
    /// From the upper anchor to the top right corner.
    Vec2 OffsetMax() const;
    void SetOffsets(Vec2 min, Vec2 max);

    /// Puts both anchors and the pivot at one point.
    void Pin(Vec2 point, Vec2 position = {0, 0});
    /// Fills the parent.
    void Stretch(const Padding& margin = {});

    /// Bottom left, top left, top right, bottom right. On an overlay canvas the world is the screen.
    ///
    /// These and the conversions below read a rectangle on a canvas in the world through the canvas's own placement,
    /// leaving those of the objects between stale, so that a plate over a moving head is moved as one whole. A move of
    /// such a rectangle's own placement therefore counts for `ChangedSince` once something read its object's world
    /// matrix itself, as drawing does not.
    std::array<Vec3, 4> WorldCorners() const;
    Vec3 LocalToWorld(Vec2 localPoint) const;
    /// These go through the camera of the rectangle's canvas, if it has one.
    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    Vec2 LocalToScreen(Vec2 localPoint) const;
    /// These take several points in place, finding the canvas's camera once for all of them.
    void ScreenToLocal(std::span<Vec2> screenPoints) const;
    void LocalToScreen(std::span<Vec2> localPoints) const;
    /// The upright box around the rectangle on the screen.
    Rect ScreenArea() const;
    bool ContainsScreenPoint(Vec2 screenPoint) const { return _area.Contains(ScreenToLocal(screenPoint)); }

    UiRect* ParentRect() const;
    /// The nearest canvas, enabled or not, on this object or above it.
    Canvas* GetCanvas() const;

    Parts& GetParts() { return _parts; }
    const Parts& GetParts() const { return _parts; }

    /// The generation of the layout now. Every change after this call belongs to a later one.
    static uint64_t Generation();
    /// Whether this rectangle or anything below it changed after `generation`.
    bool ChangedSince(uint64_t generation) const { return _changedIn > generation; }
    /// Whether this rectangle itself did.
    bool ChangedItselfSince(uint64_t generation) const { return _changedItselfIn > generation; }
    /// Notes a change to what the object shows that its rectangle cannot see, as a part's look or state. The parts of
    /// the toolkit note their own.
    void NoteChanged() { Stamp(false); }

    /// Where the tree of the rectangle draws, as the drawing of its canvas last found it and keeps it here, to pass
    /// over what a mask hides wholly: the box, in the rectangle's space, around the areas of the graphics that it and
    /// those below it draw.
    struct DrawnBox {
        /// The generation in which it was found, with this many children; 0 until it is.
        uint64_t foundIn = 0;
        int children = 0;
        /// False where something there draws without telling where, or lies below an object without a rectangle.
        bool bounded = false;
        bool drawsAnything = false;
        Rect box;
    };
    DrawnBox& Drawn() const { return _drawn; }

    /// The size changed. When layout changed it, this is raised once the tree has been arranged.
    Signal<> Resized;

private:
    friend class Layout;

    struct LayoutState {
        std::array<std::optional<SizeWish>, 2> content;
        std::array<bool, 2> stale{};
        bool queued = false;
        bool beingPlaced = false;
        bool owesResized = false;
    };

    void OnCreate() override { FollowParent(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnTransformChanged() override { Stamp(false); }

    /// Marks this rectangle and those above it with the generation of a change. With `moved`, it has just got other
    /// ancestors, which may not know of what changed within it.
    void Stamp(bool moved);
    void Change(Vec2 RectPlacement::* member, Vec2 value);
    void FollowParent();
    Rect ParentArea() const;
    Vec2 AnchorPointIn(const Rect& parentArea) const;
    Vec2 AnchorSpan() const;
    /// From the rectangle's space to the world's, on `canvas`, the rectangle's.
    Mat4 ToWorld(const Canvas* canvas) const;

    RectPlacement _placement;
    Vec2 _requestedSize{0};
    Rect _area{-50, -50, 100, 100};
    Vec2 _anchorPoint{0};
    Vec2 _placedAt{0};  // The local position that this last gave the object; another means that somebody moved it.
    Parts _parts;
    LayoutState _layout;
    uint64_t _changedIn = 0;
    uint64_t _changedItselfIn = 0;
    mutable DrawnBox _drawn;
};

/// Whether anything of the tree of `object` that is shown now, or was at `generation`, changed since: what an inactive
/// object holds is passed over unless it was switched off since. `passOver(object)` leaves out a subtree that the
/// caller does not read, once it knows that the subtree's root did not change itself.
template <class PassOver>
bool ShownChangedSince(const Object& object, uint64_t generation, const PassOver& passOver) {
    if (const auto* rect = object.Get<UiRect>()) {
        if (!rect->ChangedSince(generation)) return false;
        if (rect->ChangedItselfSince(generation)) return true;
        // Switching it off or on would have changed it.
        if (!object.IsActive()) return false;
    }
    if (passOver(object)) return false;
    for (const Object& child : object.Children()) {
        if (ShownChangedSince(child, generation, passOver)) return true;
    }
    return false;
}

}  // namespace cinder
