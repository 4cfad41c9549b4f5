#include "client/missions/tutorial/tutorial_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace cinder::TutorialLayout {
namespace {

/// Margin between a plate and the canvas's edge.
constexpr float kTooltipEdge = 10;
constexpr float kSideEdge = 20;
constexpr float kSideGap = 15;
constexpr float kSideLeastRoom = 300;
constexpr float kSideRoomMargin = 30;
/// How far above a target the pointer may reach before it is put below instead.
constexpr float kPointerHeadroom = 140;
/// The pointer's distance from its target's edge to its centre bobs from the least out by as much again.
constexpr float kPointerBobLeast = 56;
constexpr float kPointerBob = 14;
/// How far apart the further places lie that a plate tries where its own ones lie on an open window's controls.
constexpr float kPlateStep = 20;
/// How far apart the places lie that a plate tries all over the canvas where none beside its own ones is clear.
constexpr float kScanStep = 30;

/// Into [low, high], the low end winning when the range is empty, as on a canvas smaller than the plate.
float Within(float value, float low, float high) {
    return std::max(low, std::min(value, high));
}

bool Inside(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() && inner.Top() <= outer.Top();
}

/// The local character, whom the camera keeps at the canvas's centre, with the name over his head.
const Rect kCharacter{-80, -60, 160, 145};
/// The plate beside him stays within the room between him and the buttons at the canvas's right edge.
constexpr float kBesideTheCharacterWidth = 440;
/// Its height, as a share of the wide plate's, for the lines that the narrower plate takes.
constexpr float kBesideTheCharacterHeight = 1.2f;

/// What the plate at `place` takes as it pulses.
Rect Pulsing(const Rect& place) {
    return Rect::FromCenter(place.Center(), place.Size() * (1 + PlatePulse));
}

/// The plate on the roomier side of the character, its top below the invitations, where it has the room. Where it
/// would lie on the texts of the notice lines over him, it narrows to begin beyond them, while that leaves it the room.
std::optional<Rect> BesideTheCharacter(const Rect& canvas, Vec2 wideSize, const Rect& invitations,
                                       std::span<const Rect> notices) {
    const float rightRoom = canvas.Right() - kCharacter.Right() - kSideGap - kSideEdge;
    const float leftRoom = kCharacter.x - canvas.x - kSideGap - kSideEdge;
    const float width = std::min(std::max(leftRoom, rightRoom), kBesideTheCharacterWidth);
    if (width < kSideLeastRoom) return std::nullopt;
    const float height = std::min(PlateSideHeight, wideSize.y * kBesideTheCharacterHeight);
    const float top = std::min(invitations.y - PlateBelowInvitations, canvas.Top() - kSideEdge);
    const bool right = rightRoom >= leftRoom;
    Rect plate{right ? kCharacter.Right() + kSideGap : kCharacter.x - kSideGap - width, top - height, width, height};
    std::optional<float> beyond;
    for (const Rect& line : notices) {
        if (!Pulsing(plate).Overlaps(line)) continue;
        const float edge = right ? line.Right() : line.x;
        beyond = !beyond ? edge : right ? std::max(*beyond, edge) : std::min(*beyond, edge);
    }
    if (!beyond) return plate;
    // The gap to the lines holds as it pulses.
    const float gap = kSideGap + plate.width * PlatePulse / 2;
    const float narrowed = right ? plate.Right() - *beyond - gap : *beyond - gap - plate.x;
    if (narrowed < kSideLeastRoom) return plate;
    if (right) plate.x = plate.Right() - narrowed;
    plate.width = narrowed;
    return plate;
}

/// The compact plate beside one of `size`: narrower, and as tall at least, as for the buttons that it may hold.
Vec2 Compact(Vec2 size) {
    return {std::min(size.x, CompactPlateSize.x), std::max(size.y, CompactPlateSize.y)};
}

/// How much of `rects` the plate covers.
float CoveredArea(const Rect& place, std::span<const Rect> rects) {
    const Rect plate = Pulsing(place);
    float area = 0;
    for (const Rect& other : rects) {
        const Rect covered = plate.Intersection(other);
        if (covered.width > 0 && covered.height > 0) area += covered.width * covered.height;
    }
    return area;
}

/// How much a plate covers of an open window's controls and texts, and then of its sheets: a place that covers less
/// of the controls is the better one however much of the sheets it takes, as a sheet's bare middle hides nothing that
/// its title or buttons would.
struct Coverage {
    float controls = 0;
    float sheets = 0;

    Coverage(const Rect& place, std::span<const Rect> controlRects, std::span<const Rect> sheetRects)
        : controls(CoveredArea(place, controlRects)), sheets(CoveredArea(place, sheetRects)) {}
    bool IsClear() const { return controls <= 0 && sheets <= 0; }
    bool operator<(const Coverage& other) const {
        return controls != other.controls ? controls < other.controls : sheets < other.sheets;
    }
};

}  // namespace

Rect CanvasArea(Vec2 size) {
    return Rect::FromCenter({0, 0}, size);
}

std::optional<Rect> PlaceClear(const Rect& canvas, Vec2 size, Vec2 near, std::span<const Rect> clearOf,
                               std::span<const Rect> rather) {
    std::optional<Rect> best;
    float bestDistance = 0;
    const float left = canvas.x + kTooltipEdge, right = canvas.Right() - size.x - kTooltipEdge;
    const float bottom = canvas.y + kTooltipEdge, top = canvas.Top() - size.y - kTooltipEdge;
    const auto clear = [](const Rect& plate, std::span<const Rect> rects) {
        return std::ranges::none_of(rects, [&](const Rect& other) { return Pulsing(plate).Overlaps(other); });
    };
    for (float y = top; y >= bottom; y -= kScanStep) {
        for (float x = left; x <= right; x += kScanStep) {
            const Rect plate{x, y, size.x, size.y};
            const Vec2 offset = plate.Center() - near;
            const float distance = offset.x * offset.x + offset.y * offset.y;
            if (best && distance >= bestDistance) continue;
            if (!clear(plate, clearOf) || !clear(plate, rather)) continue;
            best = plate;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<Rect> PlaceTooltip(const Rect& canvas, const Rect& target, std::span<const Rect> clearOf,
                                 std::span<const Rect> controls, Vec2 size, std::span<const Rect> sheets) {
    const float reach = GlowPadding + TooltipGap;
    const float centreX = target.Center().x;
    const float sideY =
        Within(target.Center().y - size.y / 2, canvas.y + kTooltipEdge, canvas.Top() - size.y - kTooltipEdge);
    const float aboveBelowX =
        Within(centreX - size.x / 2, canvas.x + kTooltipEdge, canvas.Right() - size.x - kTooltipEdge);
    const std::array<Vec2, 4> corners{
        Vec2{target.Right() + reach, sideY},
        Vec2{target.x - reach - size.x, sideY},
        Vec2{aboveBelowX, target.y - reach - size.y},
        Vec2{aboveBelowX, target.Top() + PointerReach + TooltipGap},
    };
    const Rect keepOut = Rect::FromMinMax({target.x - GlowPadding, target.y - GlowPadding},
                                          {target.Right() + GlowPadding, target.Top() + PointerReach});
    std::optional<Rect> least;
    std::optional<Coverage> leastCovered;
    // Whether the plate at `corner` fits, and the first clear of the controls and, where a side is, of the sheets too
    // was found.
    const auto tryCorner = [&](Vec2 corner) {
        const Rect plate{corner.x, corner.y, size.x, size.y};
        const bool clear =
            std::ranges::none_of(clearOf, [&](const Rect& other) { return Pulsing(plate).Overlaps(other); });
        if (!Inside(canvas, plate) || plate.Overlaps(keepOut) || !clear) return false;
        const Coverage covered(plate, controls, sheets);
        if (!least || covered < *leastCovered) {
            least = plate;
            leastCovered = covered;
        }
        return covered.IsClear();
    };
    for (const Vec2& corner : corners) {
        if (tryCorner(corner)) return least;
    }
    if (!least || leastCovered->IsClear()) return least;
    // Every side lies on some of them: each side slid along it, nearest first, where that frees the plate or covers
    // less of them.
    const float lowest = canvas.y + kTooltipEdge, highest = canvas.Top() - size.y - kTooltipEdge;
    const float leftmost = canvas.x + kTooltipEdge, rightmost = canvas.Right() - size.x - kTooltipEdge;
    for (float shift = kPlateStep; shift < std::max(canvas.width, canvas.height); shift += kPlateStep) {
        for (size_t side = 0; side < corners.size(); ++side) {
            const Vec2 corner = corners[side];
            const bool across = side < 2;
            for (const float sign : {1.0f, -1.0f}) {
                const Vec2 slid =
                    across ? Vec2{corner.x, corner.y + sign * shift} : Vec2{corner.x + sign * shift, corner.y};
                if (across ? (slid.y < lowest || slid.y > highest) : (slid.x < leftmost || slid.x > rightmost))
                    continue;
                if (tryCorner(slid)) return least;
            }
        }
    }
    // Nowhere beside it: the nearest place clear of them anywhere, of its own size or else the compact one.
    std::vector<Rect> keepClear(clearOf.begin(), clearOf.end());
    keepClear.push_back(keepOut);
    for (const Vec2& each : {size, Compact(size)}) {
        if (const std::optional<Rect> clear = PlaceClear(canvas, each, target.Center(), keepClear, controls))
            return clear;
    }
    return least;
}

namespace {

/// The wide plate's place, where the invitations leave it room.
Rect PlaceAmongInvitations(const Rect& canvas, Vec2 wideSize, const std::optional<Rect>& avoid,
                           const std::optional<Rect>& invitations, std::span<const Rect> notices) {
    Rect top = Rect::FromCenter({0, canvas.Top() - PlateTopOffset}, wideSize);
    const Rect bottom = Rect::FromCenter({0, canvas.y + PlateBottomOffset}, wideSize);
    const auto clear = [&](const Rect& plate) { return !avoid || !avoid->Overlaps(plate); };
    if (invitations && invitations->Overlaps(top)) {
        top.y = invitations->y - PlateBelowInvitations - top.height;
        // Pushed down onto the character, it stands beside him instead, or at the bottom.
        if (top.Overlaps(kCharacter)) {
            if (const std::optional<Rect> beside = BesideTheCharacter(canvas, wideSize, *invitations, notices);
                beside && clear(*beside))
                return *beside;
            if (clear(bottom)) return bottom;
        }
    }
    if (clear(top)) return top;
    if (clear(bottom)) return bottom;
    const float leftRoom = avoid->x - canvas.x;
    const float rightRoom = canvas.Right() - avoid->Right();
    const float room = std::max(leftRoom, rightRoom) - kSideRoomMargin;
    if (room < kSideLeastRoom) return top;
    const float width = std::min(room, PlateSideMaxWidth);
    const float x = leftRoom > rightRoom ? avoid->x - kSideGap - width : avoid->Right() + kSideGap;
    const float y = Within(avoid->Center().y - PlateSideHeight / 2, canvas.y + kSideEdge,
                           canvas.Top() - PlateSideHeight - kSideEdge);
    return {x, y, width, PlateSideHeight};
}

}  // namespace

namespace {

Rect PlaceOffTheWindow(const Rect& canvas, Vec2 wideSize, const std::optional<Rect>& avoid,
                       const std::optional<Rect>& invitations, const std::optional<Rect>& window,
                       std::span<const Rect> notices) {
    const Rect place = PlaceAmongInvitations(canvas, wideSize, avoid, invitations, notices);
    if (!window || !place.Overlaps(*window)) return place;
    // The invitations can wait for an answer; the window is being read.
    const Rect own = Rect::FromCenter({0, canvas.Top() - PlateTopOffset}, wideSize);
    return own.Overlaps(*window) ? place : own;
}

}  // namespace

Rect PlacePlate(const Rect& canvas, Vec2 wideSize, const std::optional<Rect>& avoid,
                const std::optional<Rect>& invitations, const std::optional<Rect>& window,
                std::span<const Rect> controls, std::span<const Rect> sheets, std::span<const Rect> notices) {
    Rect place = PlaceOffTheWindow(canvas, wideSize, avoid, invitations, window, notices);
    Coverage least(place, controls, sheets);
    const auto consider = [&](const Rect& other) {
        if ((avoid && avoid->Overlaps(other)) || (window && window->Overlaps(other))) return;
        if (const Coverage covered(other, controls, sheets); covered < least) {
            place = other;
            least = covered;
        }
    };
    const Rect top = Rect::FromCenter({0, canvas.Top() - PlateTopOffset}, wideSize);
    const Rect bottom = Rect::FromCenter({0, canvas.y + PlateBottomOffset}, wideSize);
    for (const Rect& other : {top, bottom}) {
        if (!least.IsClear()) consider(other);
    }
    // Both lie on some of them: the places between, from the top down, where one frees the plate or covers less.
    for (Rect other = top; !least.IsClear() && other.y - kPlateStep >= bottom.y;) {
        other.y -= kPlateStep;
        consider(other);
    }
    if (least.IsClear()) return place;
    // Each lies on some of them: the nearest place clear of them anywhere, of its size or else the compact one, off
    // the light region where it leaves room, else on it where it had to lie on it anyway.
    std::vector<Rect> keepClear;
    if (window) keepClear.push_back(*window);
    if (avoid) keepClear.push_back(*avoid);
    for (const bool offTheLight : {true, false}) {
        // On the light region only where the plate lies on it already.
        if (!offTheLight && !(avoid && place.Overlaps(*avoid))) break;
        if (!offTheLight) keepClear.pop_back();
        for (const Vec2& size : {wideSize, Compact(wideSize)}) {
            if (const std::optional<Rect> clear = PlaceClear(canvas, size, top.Center(), keepClear, controls))
                return *clear;
        }
    }
    return place;
}

std::array<Rect, 4> FrameBands(const Rect& canvas, Rect window) {
    const float left = Within(window.x, canvas.x, canvas.Right());
    const float right = Within(window.Right(), canvas.x, canvas.Right());
    const float bottom = Within(window.y, canvas.y, canvas.Top());
    const float top = Within(window.Top(), canvas.y, canvas.Top());
    return {
        Rect{canvas.x, canvas.y, canvas.width, bottom - canvas.y},
        Rect{canvas.x, top, canvas.width, canvas.Top() - top},
        Rect{canvas.x, bottom, left - canvas.x, top - bottom},
        Rect{right, bottom, canvas.Right() - right, top - bottom},
    };
}

bool IsShownBand(const Rect& band) {
    return band.width > 0.5f && band.height > 0.5f;
}

Vec2 GlowSize(const Rect& target, float a) {
    return target.Size() + Vec2(2 * GlowPadding + 10 * a);
}

Rect KeepGlowOff(const Rect& target, float a, std::span<const Rect> neighbours) {
    const Rect glow = Rect::FromCenter(target.Center(), GlowSize(target, a));
    Vec2 low = glow.Min();
    Vec2 high = glow.Max();
    for (const Rect& other : neighbours) {
        // What holds the target, or lies on it, is no neighbour.
        if (other.Overlaps(target) || !other.Overlaps(glow)) continue;
        if (other.y >= target.Top()) {
            high.y = std::min(high.y, other.y);
        } else if (other.Top() <= target.y) {
            low.y = std::max(low.y, other.Top());
        } else if (other.x >= target.Right()) {
            high.x = std::min(high.x, other.x);
        } else {
            low.x = std::max(low.x, other.Right());
        }
    }
    low = glm::min(low, target.Min() - Vec2(GlowLeast));
    high = glm::max(high, target.Max() + Vec2(GlowLeast));
    return Rect::FromMinMax(low, high);
}

float Pulse(double t) {
    return static_cast<float>(0.5 + 0.5 * std::sin(PulseSpeed * t));
}

float PointerPlace::Turn() const {
    switch (side) {
        case Side::Below: return 180;
        case Side::Right: return -90;
        case Side::Left: return 90;
        default: return 0;
    }
}

namespace {

PointerPlace PointerAt(const Rect& target, PointerPlace::Side side, float bob) {
    using Side = PointerPlace::Side;
    const Vec2 centre = target.Center();
    switch (side) {
        case Side::Below: return {{centre.x, target.y - bob}, side};
        case Side::Right: return {{target.Right() + bob, centre.y}, side};
        case Side::Left: return {{target.x - bob, centre.y}, side};
        default: return {{centre.x, target.Top() + bob}, side};
    }
}

}  // namespace

Rect PointerSweep(const Rect& target, const PointerPlace& place, Vec2 size) {
    return Rect::FromCenter(PointerAt(target, place.side, kPointerBobLeast).centre, size)
        .Union(Rect::FromCenter(PointerAt(target, place.side, kPointerBobLeast + kPointerBob).centre, size));
}

PointerPlace PlacePointer(const Rect& canvas, const Rect& target, double t, std::span<const Rect> clearOf, Vec2 size,
                          std::span<const Rect> rather) {
    using Side = PointerPlace::Side;
    const auto sweep = [&](Side side) { return PointerSweep(target, {{}, side}, size); };
    const auto covers = [&](Side side, std::span<const Rect> rects) {
        const Rect box = sweep(side);
        return std::ranges::any_of(rects, [&](const Rect& other) { return box.Overlaps(other); });
    };
    const auto bob = static_cast<float>(kPointerBobLeast + kPointerBob * std::abs(std::sin(PulseSpeed * 0.6 * t)));
    const Side first = target.Top() + kPointerHeadroom > canvas.height / 2 ? Side::Below : Side::Above;
    const Side second = first == Side::Above ? Side::Below : Side::Above;
    for (const bool keepOffFellows : {true, false}) {
        const auto free = [&](Side side) {
            return !covers(side, clearOf) && !(keepOffFellows && covers(side, rather));
        };
        if (free(first)) return PointerAt(target, first, bob);
        for (const Side side : {second, Side::Right, Side::Left}) {
            if (Inside(canvas, sweep(side)) && free(side)) return PointerAt(target, side, bob);
        }
    }
    // No side is clear: the one that covers the least of them, and then of the fellows, the first of equals.
    const auto covered = [&](Side side) {
        const Rect box = sweep(side);
        return std::pair{CoveredArea(box, clearOf), CoveredArea(box, rather)};
    };
    Side best = first;
    auto least = covered(first);
    for (const Side side : {second, Side::Right, Side::Left}) {
        if (const auto area = covered(side); Inside(canvas, sweep(side)) && area < least) {
            best = side;
            least = area;
        }
    }
    return PointerAt(target, best, bob);
}

std::optional<Rect> FitInViewport(const Rect& target, const Rect& viewport) {
    const Rect seen = target.Intersection(viewport);
    if (!(seen.width >= 1 && seen.height >= 1)) return std::nullopt;
    const float inset = std::min({GlowPadding, seen.width / 4, seen.height / 4});
    return seen.Expanded(-inset);
}

}  // namespace cinder::TutorialLayout
