/*
 * Collects rectangles whose layout is out of date and arranges them in rounds. `Invalidate` climbs
 * from a changed rectangle through the groups that measure it and queues the topmost; `Flush`
 * takes the queued roots, and `ArrangeTree` sizes each and walks down it. Every rectangle keeps a
 * cached content wish and a stale flag for each axis, so branches without changes are skipped.
 * Handlers of `Resized` run between rounds and may queue more work for the next.
 */
#include "engine/ui/layout/layout.h"

#include <algorithm>
#include <vector>

#include "base/log.h"
#include "base/scope_exit.h"
#include "engine/platform/platform.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/content_fitter.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_group.h"

namespace cinder {
namespace {

/// Arranging one tree resizes others. Whatever has not settled after this many rounds waits for the next frame.
constexpr int kMostRounds = 16;

struct PendingLayout {
    struct Root {
        Ref<UiRect> rect;
        int depth = 0;
    };

    std::vector<Root> waiting;
    // Swapped with `waiting` when a round starts, so that a root queued meanwhile goes into the
    // other list and the one being walked does not change.
    std::vector<Root> round;
    /// Their handlers wait for the end of the round, so that no tree changes while it is being arranged.
    std::vector<Ref<UiRect>> resized;
    // Turns away nested calls of `Flush`, and tells `NoteResized` to hold handlers back.
    bool isFlushing = false;

    bool IsEmpty() const { return waiting.empty() && resized.empty(); }
};

int DepthOf(const Object& object) {
    return object.Parent() ? DepthOf(*object.Parent()) + 1 : 0;
}

/// The rectangle whose group places `rect`.
UiRect* PlacerOf(const UiRect& rect) {
    UiRect* parent = rect.ParentRect();
    return parent && parent->GetParts().layout && Layout::TakesPart(rect) ? parent : nullptr;
}

/// The same, if that group asks `rect` what it wishes.
UiRect* MeasurerOf(const UiRect& rect) {
    UiRect* placer = PlacerOf(rect);
    return placer && placer->GetParts().layout->HeedsWishes() ? placer : nullptr;
}

bool IsFitted(const UiRect& rect, Axis axis) {
    const ContentFitter* fitter = rect.GetParts().fitter;
    return fitter && fitter->Fits(axis);
}

/// Whether a group that nothing places, of the size its author gave it, is to grow on a phone, as one placed by a group
/// does, to hold its controls at a finger's size. A control that nothing places keeps the size its code gives it.
bool IsHeldOpenForFingers(UiRect& rect, Axis axis) {
    return Service<Platform>().isMobile && rect.RequestedSize()[axis] > 0 && !rect.Owner().Get<Control>() &&
           rect.AnchorMin()[axis] == rect.AnchorMax()[axis] && !PlacerOf(rect);
}

// A preferred size from the element replaces both numbers; its minimum then replaces the lower one
// and lifts the other if need be. Preferred 50 with minimum 20 gives 20 and 50, with minimum 80 it
// gives 80 and 80.
SizeWish WithElement(SizeWish wish, const UiRect& rect, Axis axis) {
    const LayoutElement* element = rect.GetParts().element;
    if (!element) return wish;
    if (const auto preferred = element->Preferred(axis)) wish = {*preferred, *preferred};
    if (const auto min = element->Min(axis)) wish = {*min, std::max(*min, wish.preferred)};
    return wish;
}

}  // namespace

void Layout::Invalidate(UiRect& rect) {
    if (!rect.Owner().IsActive()) return;
    UiRect* root = &rect;
    // Each group that heeds wishes has built its own from the level below, so every cache on the
    // way up is dropped. A grid heeds none, so a change inside one of its cells climbs no further
    // than that cell.
    for (UiRect* level = root; level; level = MeasurerOf(*level)) {
        root = level;
        level->_layout.content = {};
        level->_layout.stale = {true, true};
    }
    const bool arranges = root->_parts.layout || root->_parts.fitter;
    // `queued` stays set until `ArrangeTree` clears it, so a root changed many times is in the
    // list once.
    if (arranges && !std::exchange(root->_layout.queued, true)) {
        Service<PendingLayout>().waiting.push_back({*root, DepthOf(root->Owner())});
    }
}

void Layout::InvalidateParent(const UiRect& rect) {
    UiRect* parent = rect.ParentRect();
    if (parent && parent->_parts.layout) Invalidate(*parent);
}

void Layout::NoteResized(UiRect& rect, bool widthChanged) {
    // The height of the content may depend on the width, but not the other way round.
    if (widthChanged) rect._layout.content[kAxisY].reset();
    // While the layout places a rectangle, its walk goes on to arrange it, so the flag is enough.
    // A size changed from elsewhere has to queue the rectangle.
    if (rect._layout.beingPlaced) {
        rect._layout.stale[widthChanged ? kAxisX : kAxisY] = true;
    } else if (rect._parts.layout || rect._parts.fitter) {
        Invalidate(rect);
    }

    if (!rect.Resized.HasSubscribers()) return;
    auto& pending = Service<PendingLayout>();
    // Outside a flush the handlers run at once. Within one, `owesResized` limits a rectangle to
    // one entry, however often it is resized before the announcement.
    if (!pending.isFlushing) return rect.Resized.Raise();
    if (!std::exchange(rect._layout.owesResized, true)) pending.resized.emplace_back(rect);
}

void Layout::AnnounceResizes() {
    // The list is taken out first, because a handler may resize further rectangles and add to it.
    // For the same reason the flag is cleared before the handlers run.
    for (const Ref<UiRect>& rect : std::exchange(Service<PendingLayout>().resized, {})) {
        if (!rect) continue;
        rect->_layout.owesResized = false;
        Log::Guard("resize", [&] { rect->Resized.Raise(); });
    }
}

void Layout::Flush() {
    auto& pending = Service<PendingLayout>();
    // The emptiness check comes first, so that the flag is not left set with nothing to do. A
    // handler that calls this during a flush returns here, and the outer loop does the work.
    if (pending.IsEmpty() || std::exchange(pending.isFlushing, true)) return;
    const ScopeExit done([&] { pending.isFlushing = false; });

    for (int round = 0; round < kMostRounds && !pending.IsEmpty(); ++round) {
        pending.round.swap(pending.waiting);
        // Outer roots go first: arranging one may also settle an inner one, whose stale flags are
        // then down when its turn comes.
        std::ranges::sort(pending.round, {}, &PendingLayout::Root::depth);
        for (const PendingLayout::Root& root : pending.round) {
            if (root.rect) Log::Guard("layout", [&] { ArrangeTree(*root.rect); });
        }
        pending.round.clear();
        AnnounceResizes();
    }
}

void Layout::Rebuild(UiRect& rect) {
    Invalidate(rect);
    Flush();
}

Vec2 Layout::PreferredSize(UiRect& rect) {
    Flush();
    // Leaves out the requested size, which `WishOf` would put before the content.
    const auto preferred = [&](Axis axis) { return WithElement(ContentWish(rect, axis), rect, axis).preferred; };
    return {preferred(kAxisX), preferred(kAxisY)};
}

bool Layout::TakesPart(const UiRect& rect) {
    const LayoutElement* element = rect._parts.element;
    return rect.Owner().IsActive() && !(element && element->IgnoresLayout());
}

SizeWish Layout::WishOf(UiRect& rect, Axis axis) {
    const float requested = rect._requestedSize[axis];
    // A fitter takes the size from the content, so a requested size does not count on its axis.
    const bool isFixed = requested > 0 && !IsFitted(rect, axis);
    if (!Service<Platform>().isMobile) {
        return WithElement(isFixed ? SizeWish{requested, requested} : ContentWish(rect, axis), rect, axis);
    }
    SizeWish wish = isFixed ? SizeWish{requested, requested} : ContentWish(rect, axis);
    if (isFixed && rect._parts.layout) {
        // A row of a fixed height still holds the controls in it at their size for a finger.
        const float least = std::max(requested, ContentWish(rect, axis).min);
        // A row given 40 whose content needs at least 50 asks for 50; given 60, it stays at 60.
        wish = {least, least};
    }
    wish = WithElement(wish, rect, axis);
    const float finger = FingerRoom(rect);
    // Applied last, so that not even a layout element brings a control below the finger's size.
    return {std::max(wish.min, finger), std::max(wish.preferred, finger)};
}

float Layout::FingerRoom(const UiRect& rect) {
    if (!Service<Platform>().isMobile) return 0;
    const auto* control = rect.Owner().Get<Control>();
    return control && control->TakesFinger() ? Control::kFingerSide : 0;
}

float Layout::FingerRoom(std::span<UiRect* const> members) {
    float most = 0;
    for (const UiRect* member : members) most = std::max(most, FingerRoom(*member));
    return most;
}

bool Layout::KeepsSize(const UiRect& rect, Axis axis) {
    const LayoutElement* element = rect._parts.element;
    return rect._requestedSize[axis] > 0 || IsFitted(rect, axis) || (element && element->Preferred(axis));
}

SizeWish Layout::ContentWish(UiRect& rect, Axis axis) {
    // A reference into the cache: what is measured below is kept until `Invalidate` or a new width
    // resets it.
    std::optional<SizeWish>& wish = rect._layout.content[axis];
    if (wish) return *wish;

    const UiRect::Parts& parts = rect._parts;
    if (parts.layout) {
        wish = parts.layout->Measure(axis);
    } else {
        wish = parts.graphic ? parts.graphic->Measure(axis) : SizeWish{};
    }
    if (parts.rectMask) wish->min = 0;  // What does not fit is cut off instead of pushing the neighbours away.
    return *wish;
}

void Layout::Place(UiRect& rect, Axis axis, float offset, float length) {
    RectPlacement placement = rect.Placement();
    const float pivot = placement.pivot[axis];
    placement.anchorMin[axis] = placement.anchorMax[axis] = axis == kAxisX ? 0 : 1;
    placement.sizeDelta[axis] = length;
    // Offsets run down from the top while positions run up, hence the minus signs. With a pivot of
    // 0.5, an offset of 10 and a length of 40 give 30 across, or -30 vertically.
    placement.position[axis] = axis == kAxisX ? offset + length * pivot : -offset - length * (1 - pivot);
    Apply(rect, placement);
}

void Layout::Apply(UiRect& rect, const RectPlacement& placement) {
    // `NoteResized` reads this flag to tell the layout's own sizing from a change made by other
    // code.
    rect._layout.beingPlaced = true;
    const ScopeExit done([&] { rect._layout.beingPlaced = false; });
    rect.SetPlacement(placement);
}

void Layout::ArrangeTree(UiRect& root) {
    // Cleared before the early return, or a root skipped here could never be queued again.
    root._layout.queued = false;
    // A rectangle may have joined a group since it was noted, and then is arranged with that group's tree.
    if (!root.Owner().IsActive() || MeasurerOf(root)) return;
    for (const Axis axis : {kAxisX, kAxisY}) {
        if (IsFitted(root, axis) && !PlacerOf(root)) {
            RectPlacement placement = root.Placement();
            // `sizeDelta` is what comes on top of the span between the anchors: a wish of 120 over
            // a span of 100 sets 20.
            placement.sizeDelta[axis] = WishOf(root, axis).preferred - root.AnchorSpan()[axis];
            Apply(root, placement);
        } else if (IsHeldOpenForFingers(root, axis)) {
            RectPlacement placement = root.Placement();
            // No anchor span is taken off, as `IsHeldOpenForFingers` has checked that the anchors
            // coincide on this axis.
            placement.sizeDelta[axis] = WishOf(root, axis).min;
            Apply(root, placement);
        }
        Arrange(root, axis);
    }
}

void Layout::Arrange(UiRect& rect, Axis axis) {
    if (!std::exchange(rect._layout.stale[axis], false)) return;
    // A pass over the widths may change how high the content is, so the height is measured and
    // arranged afresh even if only the width was stale.
    if (axis == kAxisX) {
        rect._layout.content[kAxisY].reset();
        rect._layout.stale[kAxisY] = true;
    }
    if (!rect._parts.layout) return;

    rect._parts.layout->Arrange(axis);
    // The group has just placed its members, so their sizes on this axis are set before their own
    // children are arranged. Members that are not stale return at once.
    for (Object& child : rect.Owner().Children()) {
        auto* member = child.Get<UiRect>();
        if (member && TakesPart(*member)) Arrange(*member, axis);
    }
}

}  // namespace cinder
