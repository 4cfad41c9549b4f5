#pragma once

#include <array>
#include <optional>
#include <span>

#include "base/math.h"
#include "base/rect.h"

/// Where the tutorial's overlay puts its plate, glow, pointer and frames. All rectangles are in the overlay canvas's
/// units with the origin at its centre and y up; a rectangle's (x, y) is its lower left corner.
namespace cinder::TutorialLayout {

inline constexpr float GlowPadding = 16;
inline constexpr float HolePadding = 6;
/// How far the glow reaches past its target at the least, on a side where a neighbour stands close.
inline constexpr float GlowLeast = 3;
inline constexpr float PointerReach = 130;
inline constexpr float PlateTopOffset = 150;
inline constexpr float PlateBottomOffset = 70;
/// Between the lowest invitation at the top of the screen and the wide plate below it.
inline constexpr float PlateBelowInvitations = 10;
inline constexpr float PlateSideMaxWidth = 520;
inline constexpr float PlateSideHeight = 240;
inline constexpr float TooltipGap = 18;
inline constexpr Vec2 TooltipSize{460, 150};
/// The narrower plate that a crowded window may still leave room for where the usual one finds none; a plate that
/// holds buttons below its text is taller by them.
inline constexpr Vec2 CompactPlateSize{300, 150};
/// Radians per second.
inline constexpr float PulseSpeed = 5;
/// How much larger the plate grows at the top of its pulse; the places it takes keep clear of what it covers then.
inline constexpr float PlatePulse = 0.03f;

/// The canvas of that size, centred on the origin.
Rect CanvasArea(Vec2 size);

/// The small plate beside a target: to its right, left, below or above, the first that fits in the canvas clear of the
/// target's glow and pointer, and clear of each of `clearOf`. Of the sides that fit, the first also clear of `rather`,
/// as the controls and texts of an open window, and of its `sheets`, is taken. Where each lies on some of them, each
/// side slid along it is tried too, nearest first: the first clear of them, else the place nearest the target anywhere
/// in the canvas that is clear of `rather`, on the sheets, of `size` and then of the compact size, else the place of
/// all that covers the least of them. None when no side fits.
std::optional<Rect> PlaceTooltip(const Rect& canvas, const Rect& target, std::span<const Rect> clearOf = {},
                                 std::span<const Rect> rather = {}, Vec2 size = TooltipSize,
                                 std::span<const Rect> sheets = {});

/// The wide plate of `wideSize`: at the top, else at the bottom when `avoid` covers the top, else beside `avoid` when
/// there is room for a side plate there, else at the top after all. Its place at the top moves down below the
/// `invitations` shown there while they reach down to it; where that would put it over the character at the canvas's
/// centre, it stands beside him below them, narrowed to begin beyond the texts of the `notices` shown over him where it
/// would lie on them and that leaves it 300 wide, or at the bottom where `avoid` covers that place. Where that place
/// would lie on the open `window`, as a dialogue's sheet inside the light region, it stands at its own place at the top
/// in front of the invitations instead, when that keeps clear of the window. Where the place lies on any of `rather`,
/// the controls and texts of an open window, or of its `sheets`, it takes of it, the top place, the bottom one and then
/// the places between them from the top down, those clear of `avoid` and `window`, the first clear of them; else the
/// place nearest the top one anywhere in the canvas clear of `rather`, on the sheets, of `wideSize` and then of the
/// compact size, clear of `avoid`, or on it where no place kept off it; else the one that covers the least of them.
Rect PlacePlate(const Rect& canvas, Vec2 wideSize, const std::optional<Rect>& avoid,
                const std::optional<Rect>& invitations = std::nullopt, const std::optional<Rect>& window = std::nullopt,
                std::span<const Rect> rather = {}, std::span<const Rect> sheets = {},
                std::span<const Rect> notices = {});

/// The place of `size` in the canvas, clear of each of `clearOf` and of `rather`, whose centre lies nearest `near`.
std::optional<Rect> PlaceClear(const Rect& canvas, Vec2 size, Vec2 near, std::span<const Rect> clearOf,
                               std::span<const Rect> rather);

/// The four bands around `window` once it is clamped into the canvas: below it and above it across the whole width,
/// then left and right of it between its bottom and top.
std::array<Rect, 4> FrameBands(const Rect& canvas, Rect window);

/// Whether a band is big enough to be shown.
bool IsShownBand(const Rect& band);

/// The glow's size around a target at pulse `a` (0 to 1).
Vec2 GlowSize(const Rect& target, float a);

/// The glow round `target` at pulse `a`, drawn back on each side where it would reach one of `neighbours`, a text or
/// control of the window beside the target, so that it lies on none of them; it still reaches `GlowLeast` past the
/// target there.
Rect KeepGlowOff(const Rect& target, float a, std::span<const Rect> neighbours);

/// The pointer's centre for a target at unscaled time `t`: above it, or below it and turned over when the arrow would
/// leave the canvas at the top. Where that place would cover one of `clearOf`, as a neighbouring button or a text of
/// the window it points into, it takes the first of the other side, the right and the left (turned to point across)
/// that lies in the canvas clear of them all. It keeps off `rather` too, the target's fellows in its list or grid,
/// where a side is clear of both; among them it may point, as no side of a slot in a grid is free. Where no side is
/// clear, it takes the side in the canvas that covers the least of `clearOf`, then of `rather`: its first place among
/// equals.
struct PointerPlace {
    enum class Side { Above, Below, Right, Left };
    Vec2 centre;
    Side side = Side::Above;
    /// Degrees about the view axis: 0 points down at a target below the arrow.
    float Turn() const;
};
PointerPlace PlacePointer(const Rect& canvas, const Rect& target, double t, std::span<const Rect> clearOf = {},
                          Vec2 size = {56, 56}, std::span<const Rect> rather = {});

/// The box that the pointer at that place sweeps as it bobs.
Rect PointerSweep(const Rect& target, const PointerPlace& place, Vec2 size = {56, 56});

/// The pulse of glow and pointer, 0 to 1, at unscaled time `t`.
float Pulse(double t);

/// The glow of a target seen through a scroll view's viewport: the visible part, pulled in by the glow's padding (at
/// most a quarter of each side); none when the target is scrolled out of sight.
std::optional<Rect> FitInViewport(const Rect& target, const Rect& viewport);

}  // namespace cinder::TutorialLayout
