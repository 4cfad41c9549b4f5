#pragma once

#include <span>

#include "engine/ui/core/ui_rect.h"

namespace cinder {

/// Runs layout groups and content fitters. Changes are only noted; before a frame is drawn, or a pointer asks what it
/// is over, the trees that they touch are arranged: all widths first, then the heights, which may depend on them.
class Layout {
public:
    /// Notes that what `rect` asks for, or how it arranges its children, has changed.
    static void Invalidate(UiRect& rect);
    /// Notes that `rect` joined or left its parent's group.
    static void InvalidateParent(const UiRect& rect);

    /// Does all pending layout now, for code that must read the result.
    static void Flush();
    /// The same, and arranges `rect` even if nothing seems to have changed.
    static void Rebuild(UiRect& rect);

    /// The size that the content of an active rectangle prefers, after pending layout.
    static Vec2 PreferredSize(UiRect& rect);

    // For layout groups.

    /// Whether the parent's group, if there is one, places this rectangle.
    static bool TakesPart(const UiRect& rect);
    /// What `rect` asks for: by its layout element, else by the size it was given, else by its content.
    static SizeWish WishOf(UiRect& rect, Axis axis);
    /// On a phone, the least width and height of a control that a finger presses, so that groups give it that much
    /// whatever it or its author asks; 0 for anything else, and anywhere else.
    static float FingerRoom(const UiRect& rect);
    /// The most that any of `members` needs.
    static float FingerRoom(std::span<UiRect* const> members);
    /// Whether it keeps that size where a group would stretch it.
    static bool KeepsSize(const UiRect& rect, Axis axis);
    /// Places `rect` at `offset` from its parent's left or top side.
    static void Place(UiRect& rect, Axis axis, float offset, float length);

private:
    friend class UiRect;

    /// Also raises the rectangle's `Resized`.
    static void NoteResized(UiRect& rect, bool widthChanged);
    static void AnnounceResizes();
    static SizeWish ContentWish(UiRect& rect, Axis axis);
    static void ArrangeTree(UiRect& root);
    static void Arrange(UiRect& rect, Axis axis);
    static void Apply(UiRect& rect, const RectPlacement& placement);
};

}  // namespace cinder
