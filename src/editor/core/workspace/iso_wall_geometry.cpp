/*
 * Builds the mesh of one strip of wall cells from flat coloured quads: a cap for each wall cell
 * and up to two side faces where no wall stands next to it. Strip and CellOf turn a cell into a
 * strip with an index and back, and Fill walks the indices through CellOf. A Builder gathers the
 * quads, shaded by BandColor, and Fill hands them to the mesh at the end.
 */
#include "editor/core/workspace/iso_wall_geometry.h"

#include <vector>

#include "engine/render/resources/mesh.h"
#include "engine/render/vertex.h"

namespace cinder::IsoWallGeometry {
namespace {

// Brightness of the side faces: those towards x - 1 are darker than those towards y - 1.
constexpr float kShaded = 0.8f;
constexpr float kLit = 1.0f;

// Division that rounds down: -1 / 4 is 0 in C++, but here the remainder and the differing signs
// make it -1. Otherwise cells on both sides of zero would share a strip.
int FloorDiv(int a, int b) {
    const int quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

int Mod(int a, int m) {
    return ((a % m) + m) % m;
}

struct Builder {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> triangles;

    void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color32 colour) {
        const auto first = static_cast<uint32_t>(vertices.size());
        for (const Vec2& corner : {a, b, c, d}) {
            Vertex vertex;
            vertex.position = Vec3(corner, 0);
            vertex.color = colour;
            vertices.push_back(vertex);
        }
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }

    /// One face from a to b, course by course; `column` varies the shade between courses and neighbouring cells.
    void Side(Vec2 a, Vec2 b, float factor, int column) {
        const Vec2 up(0, 1);
        // A band lies between two neighbouring levels, so there is one fewer than levels.
        for (int band = 0; band + 1 < static_cast<int>(Levels.size()); ++band) {
            const Color32 base = BandColor(band);
            // Adds 0, 2 or 4 to each channel: column 1 and band 1 give 4. The cast below doesn't
            // clamp, so at full brightness the palette's channels must stay at 251 or less.
            const int lift = 2 * Mod(column + band, 3);
            const auto shade = [&](uint8_t channel) {
                return static_cast<uint8_t>(static_cast<int>(factor * static_cast<float>(channel) + lift));
            };
            const Color32 colour{shade(base.r), shade(base.g), shade(base.b), base.a};
            const auto i = static_cast<size_t>(band);
            Quad(a + up * Levels[i], b + up * Levels[i], b + up * Levels[i + 1], a + up * Levels[i + 1], colour);
        }
    }
};

}  // namespace

// Cells in a strip share x + y. With a StripLength of 8, cell (-3, 5) is in strip (-1, 2), and
// CellOf finds it again at index 5: x = -8 + 5 = -3, y = 2 + 3 = 5.
Vec2i Strip(Vec2i cell) {
    return {FloorDiv(cell.x, StripLength), cell.x + cell.y};
}

Vec2i CellOf(Vec2i strip, int index) {
    const int x = StripLength * strip.x + index;
    return {x, strip.y - x};
}

// Chooses by the band's middle height, so a band from 1.4 to 1.6 counts as 1.5 and is Stripe.
// `band` must be below the last level's index.
Color32 BandColor(int band) {
    const auto i = static_cast<size_t>(band);
    const float middle = (Levels[i] + Levels[i + 1]) * 0.5f;
    if (middle < 0.42f) return Plinth;
    if (middle > 1.45f && middle < 1.62f) return Stripe;
    if (middle > 2.71f) return Cornice;
    return Tile;
}

void Fill(Mesh& mesh, Vec2i strip, const CellSet& walls, Vec2 origin, Vec2 u, Vec2 v) {
    const auto corner = [&](int a, int b) { return origin + u * static_cast<float>(a) + v * static_cast<float>(b); };
    const auto wall = [&](int x, int y) { return walls.contains({x, y}); };
    Builder builder;
    for (int index = 0; index < StripLength; ++index) {
        const Vec2i cell = CellOf(strip, index);
        const int x = cell.x;
        const int y = cell.y;
        if (!wall(x, y)) continue;
        const Vec2 p00 = corner(x, y);
        const Vec2 p01 = corner(x, y + 1);
        const Vec2 p10 = corner(x + 1, y);
        const Vec2 p11 = corner(x + 1, y + 1);
        // Neighbours are looked up in the whole set, even outside the strip. When a cell changes,
        // the strips of the cells at x + 1 and y + 1 need filling again too.
        if (!wall(x - 1, y)) builder.Side(p01, p00, kShaded, y);
        if (!wall(x, y - 1)) builder.Side(p00, p10, kLit, x);
        const Vec2 top(0, Height);
        builder.Quad(p00 + top, p01 + top, p11 + top, p10 + top, Cap);
    }
    mesh.Clear();
    mesh.SetVertices(builder.vertices);
    mesh.SetTriangles(builder.triangles);
}

}  // namespace cinder::IsoWallGeometry
