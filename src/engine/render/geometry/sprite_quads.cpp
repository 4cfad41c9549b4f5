/*
 * Cuts an area into textured quads, treating the two axes separately. Along each axis the length
 * splits into a low border, a middle and a high border, where the middle is one stretched piece or
 * a row of tiles. Pieces of the rows are then crossed with pieces of the columns, so a sliced
 * sprite with four borders gives 3 x 3 = 9 quads. The view thins out tiles only; borders and
 * stretched middles are appended even when out of sight.
 */
#include "engine/render/geometry/sprite_quads.h"

#include <algorithm>

#include "engine/render/resources/sprite.h"

namespace cinder {
namespace {

/// Tiles grow rather than exceed this many across the view; by then each is a few pixels wide.
constexpr float kMaxVisibleTiles = 512;

struct Interval {
    float from = 0;
    float to = 0;

    float Length() const { return to - from; }
};

/// How a sprite is laid along one axis.
struct Axis {
    Interval area;
    Interval visible;
    Interval uv;
    /// The sprite's own length and that of its two borders, in units.
    float length = 0;
    float lowBorder = 0;
    float highBorder = 0;
    bool tiled = false;

    /// Calls `visit(place, uv)` for each piece, in order.
    void ForEachPiece(auto visit) const {
        const float uvPerUnit = uv.Length() / length;
        // For a sprite 2 units long with uv from 0 to 0.5, a low border of 0.5 units ends at uv
        // 0.125.
        const Interval innerUv{uv.from + lowBorder * uvPerUnit, uv.to - highBorder * uvPerUnit};
        const float borders = lowBorder + highBorder;
        // Borders that do not fit shrink together: two of 0.5 in an area of 0.6 take 0.3 each and
        // leave no middle. Their uv stays whole, so the picture in them is compressed, not cut.
        const float squeeze = borders > area.Length() ? area.Length() / borders : 1;
        const Interval inner{area.from + lowBorder * squeeze, area.to - highBorder * squeeze};

        if (lowBorder > 0) visit(Interval{area.from, inner.from}, Interval{uv.from, innerUv.from});
        // Borders that use up the whole sprite leave no tile to repeat, so the middle is stretched
        // instead.
        if (tiled && length > borders) {
            ForEachTile(inner, innerUv, length - borders, visit);
        } else if (inner.Length() > 0) {
            visit(inner, innerUv);
        }
        if (highBorder > 0) visit(Interval{inner.to, area.to}, Interval{innerUv.to, uv.to});
    }

    void ForEachTile(Interval inner, Interval tileUv, float tileLength, auto visit) const {
        const Interval shown{std::max(inner.from, visible.from), std::min(inner.to, visible.to)};
        if (!(shown.Length() > 0)) return;
        // In double precision, so that the ten-thousandth tile still begins where the one before it ends.
        const double step = std::max(tileLength, shown.Length() / kMaxVisibleTiles);
        // Worked out from the tile's number, not by adding up steps, so that neighbours share
        // exactly the same edge.
        const auto edge = [&](int64_t tile) {
            return static_cast<float>(inner.from + static_cast<double>(tile) * step);
        };

        const auto end = CeilToInt<int64_t>((shown.to - inner.from) / step);
        // Tiles are counted from the start of the middle, not of the view. With a step of 2 from
        // 0, a view from 3 to 7 takes tiles 1 to 3, which cover 2 to 8.
        for (auto tile = FloorToInt<int64_t>((shown.from - inner.from) / step); tile < end; ++tile) {
            const Interval whole{edge(tile), edge(tile + 1)};
            const Interval place{whole.from, std::min(whole.to, inner.to)};
            // Rounding can leave a tile without length, and the division below needs one above
            // zero.
            if (!(place.Length() > 0)) continue;
            // A tile cut off by the end of the middle shows only the start of its picture: 0.5
            // left of 2 units reads the first quarter of the uv.
            visit(place, Interval{tileUv.from, Lerp(tileUv.from, tileUv.to, place.Length() / whole.Length())});
        }
    }
};

}  // namespace

void AppendSpriteQuads(std::vector<Vertex>& corners, const Sprite& sprite, SpriteDrawMode mode, const Rect& area,
                       const Rect& visible) {
    if (area.IsEmpty()) return;
    const Rect& uv = sprite.Uv();
    const SpriteBorder& border = sprite.Border();
    // Borders are divided by this to bring them to units: 8 pixels at 16 per unit make 0.5.
    const float unit = sprite.PixelsPerUnit();
    const bool tiled = mode == SpriteDrawMode::Tiled;
    const Axis columns{
        .area = {area.x, area.Right()},
        .visible = {visible.x, visible.Right()},
        .uv = {uv.x, uv.Right()},
        .length = sprite.Size().x,
        .lowBorder = border.left / unit,
        .highBorder = border.right / unit,
        .tiled = tiled,
    };
    const Axis rows{
        .area = {area.y, area.Top()},
        .visible = {visible.y, visible.Top()},
        .uv = {uv.y, uv.Top()},
        .length = sprite.Size().y,
        .lowBorder = border.bottom / unit,
        .highBorder = border.top / unit,
        .tiled = tiled,
    };

    rows.ForEachPiece([&](Interval y, Interval v) {
        columns.ForEachPiece([&](Interval x, Interval u) {
            // Clockwise from the lower left. No indices are written, so users of the list depend
            // on four corners for each quad in this order.
            corners.push_back({.position = {x.from, y.from, 0}, .uv = {u.from, v.from}});
            corners.push_back({.position = {x.from, y.to, 0}, .uv = {u.from, v.to}});
            corners.push_back({.position = {x.to, y.to, 0}, .uv = {u.to, v.to}});
            corners.push_back({.position = {x.to, y.from, 0}, .uv = {u.to, v.from}});
        });
    });
}

}  // namespace cinder
