/*
 * Paints a shoulder board into a buffer of 192 by 78 pixels on the CPU. Draw takes a recipe and
 * lays the field, border, gaps, zigzag, stripes and stars over one another in that order, so a
 * later layer covers an earlier one. The shapes come down to a polygon fill, a rectangle fill and
 * a thick line, which judge a pixel by its centre and write through Canvas::Set. Coordinates grow
 * upwards from the bottom left corner.
 */
#include "client/progression/ranks/rank_insignia_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "shared/catalogs/progression/rank_catalog.h"

namespace cinder::RankInsigniaDrawing {
namespace {

struct Point {
    float x = 0;
    float y = 0;
};

using Polygon = std::span<const Point>;

constexpr float kW = kWidth;
constexpr float kH = kHeight;
constexpr int kOutlineThickness = 3;
constexpr int kStarEdgeThickness = 3;
constexpr float kInnerRadiusShare = 0.42f;
constexpr int kStarPoints = 10;
constexpr int kZigzagTeeth = 9;

/// A rectangle whose right end is a point.
constexpr Point kOutline[] = {{1, 1}, {165.12f, 1}, {191, 39}, {165.12f, 77}, {1, 77}};

/// The nearest whole number, a tie going to the even one.
int Nearest(float value) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

class Canvas {
public:
    // Pixels that no shape touches stay transparent, which gives the board its pointed end.
    Canvas() : _pixels(static_cast<size_t>(kWidth) * kHeight, Transparent) {}

    // Moves the buffer out, so it must be the last call: a later Set would index an empty vector.
    std::vector<Color32> Take() { return std::move(_pixels); }

    void Set(int x, int y, Color32 colour) {
        // Shapes may reach past the canvas; their outer pixels are dropped here. A colour replaces
        // the old one without blending.
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        _pixels[static_cast<size_t>(y) * kWidth + x] = colour;
    }

    /// Even-odd rule.
    static bool IsInside(Polygon polygon, float x, float y) {
        bool inside = false;
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            const Point& a = polygon[i];
            const Point& b = polygon[j];
            // The first test holds only for an edge that crosses the row of y, so its ends differ
            // in height and the division cannot be by zero. The order of the two tests matters for
            // that.
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
        }
        return inside;
    }

    static bool IsCentreInside(Polygon clip, int x, int y) {
        // An empty clip means no clipping. Half a pixel is added to test the centre and not the
        // corner.
        return clip.empty() || IsInside(clip, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    }

    void FillPolygon(Polygon polygon, Color32 colour) {
        // The bounds start inside out and are pulled apart by the points. An empty polygon leaves
        // x from 191 down to 0, so the loops below do not run.
        float left = kW;
        float bottom = kH;
        float right = 0;
        float top = 0;
        for (const Point& each : polygon) {
            left = std::min(left, each.x);
            bottom = std::min(bottom, each.y);
            right = std::max(right, each.x);
            top = std::max(top, each.y);
        }
        const int x0 = std::clamp(static_cast<int>(std::floor(left)), 0, kWidth - 1);
        const int y0 = std::clamp(static_cast<int>(std::floor(bottom)), 0, kHeight - 1);
        const int x1 = std::clamp(static_cast<int>(std::ceil(right)), 0, kWidth - 1);
        const int y1 = std::clamp(static_cast<int>(std::ceil(top)), 0, kHeight - 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (IsInside(polygon, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) Set(x, y, colour);
            }
        }
    }

    /// Fractions of the width and height; both ends are included.
    void FillRect(Polygon clip, float x0, float y0, float x1, float y1, Color32 colour) {
        // For the single gap, 0.08 to 0.8 of the width gives columns 15 to 154, and 0.44 to 0.56
        // of the height gives rows 34 to 44.
        const int left = std::clamp(Nearest(kW * x0), 0, kWidth - 1);
        const int right = std::clamp(Nearest(kW * x1), 0, kWidth - 1);
        const int bottom = std::clamp(Nearest(kH * y0), 0, kHeight - 1);
        const int top = std::clamp(Nearest(kH * y1), 0, kHeight - 1);
        for (int y = bottom; y <= top; ++y) {
            for (int x = left; x <= right; ++x) {
                if (IsCentreInside(clip, x, y)) Set(x, y, colour);
            }
        }
    }

    /// A square of `thickness` pixels at every half pixel along the line.
    void DrawLine(Point from, Point to, Polygon clip, Color32 colour, int thickness) {
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        // Two steps for each pixel of length leave no holes in the line. At least one step keeps
        // the division below valid when both ends are the same point.
        const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
        // A thickness of 3 gives a half of 1, which is a square of 3 by 3 around the point.
        const int half = std::max(0, thickness / 2);
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const int px = Nearest(from.x + (to.x - from.x) * t);
            const int py = Nearest(from.y + (to.y - from.y) * t);
            for (int dy = -half; dy <= half; ++dy) {
                for (int dx = -half; dx <= half; ++dx) {
                    const int x = px + dx;
                    const int y = py + dy;
                    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                    if (IsCentreInside(clip, x, y)) Set(x, y, colour);
                }
            }
        }
    }

    void StrokePolygon(Polygon polygon, Color32 colour, int thickness) {
        for (size_t i = 0; i < polygon.size(); ++i) {
            // The remainder joins the last point to the first, so the outline closes.
            DrawLine(polygon[i], polygon[(i + 1) % polygon.size()], {}, colour, thickness);
        }
    }

private:
    std::vector<Color32> _pixels;
};

void DrawZigzag(Canvas& canvas) {
    // Nine teeth share 165.12 pixels, about 18.35 each, and run from x 11.52 to 176.64. At the
    // height of the last foot the slanted end of the board lies near x 175, so the clip trims that
    // foot.
    const float tooth = kW * 0.86f / kZigzagTeeth;
    const float low = kH * 0.2f;
    const float high = kH * 0.8f;
    for (int i = 0; i < kZigzagTeeth; ++i) {
        const float x = kW * 0.06f + tooth * static_cast<float>(i);
        const Point peak{x + tooth / 2, high};
        canvas.DrawLine({x, low}, peak, kOutline, ColorZigzag, kOutlineThickness);
        canvas.DrawLine(peak, {x + tooth, low}, kOutline, ColorZigzag, kOutlineThickness);
    }
}

void DrawStar(Canvas& canvas, const StarPlace& star) {
    Point points[kStarPoints];
    for (int k = 0; k < kStarPoints; ++k) {
        // Starts at 90 degrees, so the first point looks up, and goes on in steps of 36 degrees.
        // Even points lie on the outer radius and odd ones on the inner: 15.6 outside gives about
        // 6.55 inside.
        const double angle = (k * 36.0 + 90.0) * std::numbers::pi / 180.0;
        const float radius = k % 2 == 0 ? star.radius : star.radius * kInnerRadiusShare;
        points[k] = {star.x + radius * static_cast<float>(std::cos(angle)),
                     star.y + radius * static_cast<float>(std::sin(angle))};
    }
    // The edge is three pixels wide around the outline; the fill that follows hides its inner
    // part. In the other order the edge would eat into the star.
    canvas.StrokePolygon(points, ColorStarEdge, kStarEdgeThickness);
    canvas.FillPolygon(points, ColorStar);
}

/// Each star is stroked, then filled over its stroke.
void DrawStars(Canvas& canvas, const RankInsignia& recipe) {
    for (const StarPlace& star : StarPlaces(recipe.stars, recipe.starSize)) DrawStar(canvas, star);
}

}  // namespace

std::vector<StarPlace> StarPlaces(int32_t stars, int32_t starSize) {
    std::vector<StarPlace> places;
    if (stars <= 0) return places;
    // A size other than 0, 1 or 2 takes the largest share. The radii are 15.6, 20.28, 24.96 and
    // 32.76 pixels.
    const float share = starSize == 0 ? 0.2f : starSize == 1 ? 0.26f : starSize == 2 ? 0.32f : 0.42f;
    const float radius = share * kH;
    for (int32_t i = 0; i < stars; ++i) {
        // A lone star has its own place, x 95.4, because the general formula would divide zero by
        // zero. Three stars stand at x 38.4, 90.24 and 142.08.
        const float along = stars == 1 ? 0.55f : static_cast<float>(i) / static_cast<float>(stars - 1);
        places.push_back({.x = kW * (0.2f + 0.54f * along), .y = kH / 2, .radius = radius});
    }
    return places;
}

std::vector<Color32> Draw(const RankInsignia* recipe) {
    const RankInsignia plain;
    // The default recipe is a local of this function, so the reference to it stays valid through
    // the whole drawing.
    const RankInsignia& drawn = recipe ? *recipe : plain;
    Canvas canvas;
    canvas.FillPolygon(kOutline, drawn.zigzag ? ColorFieldGeneral : ColorField);
    canvas.StrokePolygon(kOutline, ColorBorder, kOutlineThickness);

    if (drawn.gaps == 1) {
        canvas.FillRect(kOutline, 0.08f, 0.44f, 0.8f, 0.56f, ColorGap);
    } else if (drawn.gaps >= 2) {
        canvas.FillRect(kOutline, 0.08f, 0.28f, 0.8f, 0.4f, ColorGap);
        canvas.FillRect(kOutline, 0.08f, 0.6f, 0.8f, 0.72f, ColorGap);
    }
    if (drawn.zigzag) DrawZigzag(canvas);
    for (int32_t j = 0; j < drawn.narrowStripes; ++j) {
        // Stripes start 0.14 of the width apart: the first covers columns 23 to 37, the second 50
        // to 64.
        const float left = 0.12f + 0.14f * static_cast<float>(j);
        canvas.FillRect(kOutline, left, 0.12f, left + 0.075f, 0.88f, ColorStripe);
    }
    if (drawn.wideStripe) canvas.FillRect(kOutline, 0.14f, 0.12f, 0.36f, 0.88f, ColorStripe);
    if (drawn.longStripe) canvas.FillRect(kOutline, 0.1f, 0.38f, 0.86f, 0.62f, ColorStripe);
    if (drawn.stars > 0) DrawStars(canvas, drawn);
    return canvas.Take();
}

}  // namespace cinder::RankInsigniaDrawing
