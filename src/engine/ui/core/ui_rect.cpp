/*
 * Keeps a rectangle's area, its placement and its object's local position in step. Changes of
 * anchors, pivot, position and size delta end in SetPlacement, which derives the area from the
 * parent's, moves the object and places the child rectangles again, so that a resize runs down the
 * tree at once. Stamp runs the other way and marks the rectangles above with the generation of the
 * change. Conversions to and from the screen go through the object's matrices and, where the
 * canvas has one, its camera.
 */
#include "engine/ui/core/ui_rect.h"

#include "engine/render/camera.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/layout/layout.h"

namespace cinder {
namespace {

/// As `Object::LocalToWorld` adds it up, so that either way gives the same point.
Vec3 Transformed(const Mat4& toWorld, Vec2 point) {
    return Vec3(toWorld[3]) + Vec3(toWorld[0] * point.x + toWorld[1] * point.y + toWorld[2] * 0.0f);
}

/// The generation that changes are marked with. It moves on at the first change after somebody asked for it, so that
/// changes between two questions share one, and a rectangle that has it already has it on all those above it.
uint64_t gGeneration = 1;
bool gGenerationAsked = false;

}  // namespace

uint64_t UiRect::Generation() {
    gGenerationAsked = true;
    return gGeneration;
}

void UiRect::Stamp(bool moved) {
    // If a reader was given generation 5, the next change moves on to 6 and marks with that, so
    // ChangedSince(5) holds. Later changes share 6 until somebody asks again.
    if (std::exchange(gGenerationAsked, false)) ++gGeneration;
    _changedItselfIn = gGeneration;
    for (const Object* at = &Owner(); at; at = at->Parent()) {
        UiRect* rect = at == &Owner() ? this : at->Get<UiRect>();
        if (!rect) continue;
        // A rectangle that already has this generation has passed it on to those above, so the
        // walk can end. After a change of parent that is not true of this rectangle's own mark, so
        // the walk goes on to the new ancestors.
        if (rect->_changedIn == gGeneration && !(moved && rect == this)) return;
        rect->_changedIn = gGeneration;
    }
}

void UiRect::Describe(TypeBuilder<UiRect>& type) {
    type.Field("placement", &UiRect::Placement, &UiRect::SetPlacement);
    type.Field("requestedSize", &UiRect::RequestedSize, &UiRect::SetRequestedSize);
}

UiRect& UiRect::Create(std::string name, Object* parent) {
    Object& object = Object::Create(std::move(name), parent);
    if (parent) object.SetLayer(parent->Layer());
    return object.Add<UiRect>();
}

void UiRect::SetSize(Vec2 size) {
    // The size delta is what the anchors do not span: in a parent 400 wide, with anchors at 0 and
    // 1, a width of 300 gives -100.
    Change(&RectPlacement::sizeDelta, size - AnchorSpan());
    SetRequestedSize(size);
}

void UiRect::SetSize(Axis axis, float length) {
    Vec2 sizeDelta = _placement.sizeDelta;
    Vec2 requested = _requestedSize;
    sizeDelta[axis] = length - AnchorSpan()[axis];
    requested[axis] = length;
    Change(&RectPlacement::sizeDelta, sizeDelta);
    SetRequestedSize(requested);
}

void UiRect::SetSizeDelta(Vec2 sizeDelta) {
    Change(&RectPlacement::sizeDelta, sizeDelta);
    SetRequestedSize(sizeDelta);
}

void UiRect::SetRequestedSize(Vec2 size) {
    if (std::exchange(_requestedSize, size) != size) Layout::Invalidate(*this);
}

RectPlacement UiRect::Placement() const {
    RectPlacement placement = _placement;
    placement.position = AnchoredPosition();
    return placement;
}

void UiRect::SetPlacement(const RectPlacement& placement) {
    _placement = placement;
    // The new placement must be stored by now, as AnchorPointIn and AnchorSpan read the anchors
    // and the pivot from it.
    _anchorPoint = AnchorPointIn(ParentArea());
    _placedAt = _anchorPoint + placement.position;
    const Vec3 formerPosition = Owner().LocalPosition();
    Owner().SetLocalPosition(_placedAt);

    const Vec2 size = AnchorSpan() + _placement.sizeDelta;
    // The pivot is the origin: a size of 200 by 100 with the pivot at (0.5, 0) spans -100 to 100
    // across and 0 to 100 upward.
    const Rect area{-size.x * _placement.pivot.x, -size.y * _placement.pivot.y, size.x, size.y};
    const Rect former = std::exchange(_area, area);
    if (former != area || Owner().LocalPosition() != formerPosition) Stamp(false);
    // Child rectangles are placed within this area, so while it stays the same none of them needs
    // placing again.
    if (former == area) return;

    for (Object& child : Owner().Children()) {
        // Passing Placement() instead of the stored value keeps the offset of a child that was
        // moved through its object.
        if (auto* rect = child.Get<UiRect>()) rect->SetPlacement(rect->Placement());
    }
    // A new pivot can shift the area without changing its size, which does not count as a resize.
    if (former.Size() != size) Layout::NoteResized(*this, former.width != size.x);
}

Vec2 UiRect::AnchoredPosition() const {
    const Vec2 local = Owner().LocalPosition();
    // While the object stands where SetPlacement put it, the stored position is given back
    // exactly, without the rounding of adding and subtracting the anchor point. Otherwise somebody
    // moved the object, and its offset is measured from the anchor point.
    return local == _placedAt ? _placement.position : local - _anchorPoint;
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    RectPlacement placement = Placement();
    placement.anchorMin = min;
    placement.anchorMax = max;
    SetPlacement(placement);
}

Vec2 UiRect::OffsetMin() const {
    return AnchoredPosition() - _placement.sizeDelta * _placement.pivot;
}

Vec2 UiRect::OffsetMax() const {
    return OffsetMin() + _placement.sizeDelta;
}

void UiRect::SetOffsets(Vec2 min, Vec2 max) {
    RectPlacement placement = _placement;
    placement.sizeDelta = max - min;
    // The inverse of OffsetMin: offsets of 10 and 110 with a pivot of 0.5 give a size delta of 100
    // and a position of 60.
    placement.position = min + placement.sizeDelta * placement.pivot;
    SetPlacement(placement);
}

void UiRect::Pin(Vec2 point, Vec2 position) {
    SetPlacement({point, point, point, position, _placement.sizeDelta});
}

void UiRect::Stretch(const Padding& margin) {
    SetAnchors({0, 0}, {1, 1});
    // The upper offsets count outward from the upper anchor, so a right margin of 8 becomes an
    // offset of -8.
    SetOffsets(margin.Low(), -margin.High());
}

std::array<Vec3, 4> UiRect::WorldCorners() const {
    const Mat4 toWorld = ToWorld(GetCanvas());
    const auto corner = [&toWorld](float x, float y) { return Transformed(toWorld, {x, y}); };
    return {corner(_area.x, _area.y), corner(_area.x, _area.Top()), corner(_area.Right(), _area.Top()),
            corner(_area.Right(), _area.y)};
}

Vec3 UiRect::LocalToWorld(Vec2 localPoint) const {
    return Transformed(ToWorld(GetCanvas()), localPoint);
}

Vec2 UiRect::ScreenToLocal(Vec2 screenPoint) const {
    ScreenToLocal(std::span(&screenPoint, 1));
    return screenPoint;
}

Vec2 UiRect::LocalToScreen(Vec2 localPoint) const {
    LocalToScreen(std::span(&localPoint, 1));
    return localPoint;
}

void UiRect::ScreenToLocal(std::span<Vec2> screenPoints) const {
    const Canvas* canvas = GetCanvas();
    const Camera* camera = canvas ? canvas->ViewCamera() : nullptr;
    const Vec3 origin(ToWorld(canvas)[3]);
    for (Vec2& point : screenPoints) {
        const Vec2 world = camera ? Vec2(camera->ScreenToWorld(point)) : point;
        // As `Object::WorldToLocal` does: subtracting first keeps precision far from the origin.
        point = Owner().WorldToLocalVector(Vec3(world, origin.z) - origin);
    }
}

void UiRect::LocalToScreen(std::span<Vec2> localPoints) const {
    const Canvas* canvas = GetCanvas();
    const Camera* camera = canvas ? canvas->ViewCamera() : nullptr;
    const Mat4 toWorld = ToWorld(canvas);
    for (Vec2& point : localPoints) {
        const Vec3 world = Transformed(toWorld, point);
        point = camera ? Vec2(camera->WorldToScreen(world)) : Vec2(world);
    }
}

Mat4 UiRect::ToWorld(const Canvas* canvas) const {
    if (canvas && canvas->Mode() == CanvasMode::World) return Owner().WorldMatrixFrom(canvas->Root().Owner());
    return Owner().WorldMatrix();
}

Rect UiRect::ScreenArea() const {
    std::array<Vec2, 4> corners{_area.Min(), Vec2{_area.x, _area.Top()}, _area.Max(), Vec2{_area.Right(), _area.y}};
    LocalToScreen(corners);
    // Takes in all four corners, since under a rotation any of them can be the outermost.
    return Rect::FromMinMax(corners[0], corners[0]).Including(corners[1]).Including(corners[2]).Including(corners[3]);
}

UiRect* UiRect::ParentRect() const {
    const Object* parent = Owner().Parent();
    return parent ? parent->Get<UiRect>() : nullptr;
}

Canvas* UiRect::GetCanvas() const {
    return Owner().FindInParents<Canvas>(Include::Inactive);
}

void UiRect::OnEnable() {
    Stamp(false);
    Layout::Invalidate(*this);
    Layout::InvalidateParent(*this);
}

void UiRect::OnDisable() {
    Stamp(false);
    Layout::InvalidateParent(*this);
}

void UiRect::OnParentChanged() {
    Stamp(true);
    FollowParent();
}

void UiRect::OnChildrenChanged() {
    Stamp(false);
    if (_parts.layout) Layout::Invalidate(*this);
}

void UiRect::Change(Vec2 RectPlacement::* member, Vec2 value) {
    RectPlacement placement = Placement();
    placement.*member = value;
    SetPlacement(placement);
}

void UiRect::FollowParent() {
    // A move that kept the place in the world changed the local position, which is then measured from the new anchors.
    _anchorPoint = AnchorPointIn(ParentArea());
    // If the local position is still the one last set here, the anchored position is kept and the
    // object moves to suit the new parent's anchors.
    SetPlacement(Placement());
    Layout::Invalidate(*this);
}

Rect UiRect::ParentArea() const {
    const UiRect* parent = ParentRect();
    return parent ? parent->_area : Rect{};
}

Vec2 UiRect::AnchorPointIn(const Rect& parentArea) const {
    // The pivot picks the point between the anchors: 0.2 and 0.8 with a pivot of 0.5 give 0.5,
    // which in a parent that starts at -200 and is 400 wide lies at 0.
    const Vec2 fraction = _placement.anchorMin + (_placement.anchorMax - _placement.anchorMin) * _placement.pivot;
    return parentArea.Min() + parentArea.Size() * fraction;
}

Vec2 UiRect::AnchorSpan() const {
    return ParentArea().Size() * (_placement.anchorMax - _placement.anchorMin);
}

}  // namespace cinder
