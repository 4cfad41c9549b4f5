#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "engine/render/painter.h"
#include "engine/render/vertex.h"

/// How the painter places a picture's vertices on a view's pixels and tints their colours.
namespace cinder::painting {

/// Multiplies 8-bit colours by one tint, in 8.8 fixed point.
class Tinter {
public:
    explicit Tinter(Color tint) : _r(Factor(tint.r)), _g(Factor(tint.g)), _b(Factor(tint.b)), _a(Factor(tint.a)) {}

    Color32 operator()(Color32 color) const {
        return {Scale(color.r, _r), Scale(color.g, _g), Scale(color.b, _b), Scale(color.a, _a)};
    }

private:
    static uint32_t Factor(float channel) {
        return channel > 0 ? static_cast<uint32_t>(std::min(channel, 255.0f) * 256) : 0;
    }
    static uint8_t Scale(uint8_t channel, uint32_t factor) {
        return static_cast<uint8_t>(std::min((channel * factor + 128) >> 8, 255u));
    }

    uint32_t _r, _g, _b, _a;
};

/// Places vertices on the pixels of a view, four at a time. Each lane works out its vertex by the same steps, in the
/// same order, as one vertex alone is placed, so that the positions come out the same to the last bit.
class Placing {
public:
    Placing(const View& view, const Mat4& toWorld, float depth)
        // The local origin is brought near the eye first: its vertices may be far from it, and it far from zero.
        : _offset(Vec3(toWorld[3]) - view.eye),
          _xAxis(toWorld[0]),
          _yAxis(toWorld[1]),
          _zAxis(toWorld[2]),
          _right(view.right),
          _up(view.up),
          _eyePixel(view.eyePixel),
          _depth(depth) {}

    /// Places `sources` into `placed`, keeping their colours.
    void Place(std::span<const Vertex> sources, std::span<Vertex> placed) const {
        size_t index = 0;
        for (; index + kLanes <= sources.size(); index += kLanes) {
            PlaceFour(sources.data() + index, placed.data() + index);
        }
        for (; index < sources.size(); ++index) {
            const Vertex& source = sources[index];
            const Vec3 local = source.position;
            const Vec3 fromEye = _xAxis * local.x + _yAxis * local.y + _zAxis * local.z + _offset;
            const Vec2 pixel = Vec2(glm::dot(fromEye, _right), glm::dot(fromEye, _up)) + _eyePixel;
            placed[index] = {
                .position = Vec3(pixel, _depth), .color = source.color, .uv = source.uv, .uv2 = source.uv2};
        }
    }

private:
    static constexpr size_t kLanes = 4;
    using Lanes = float __attribute__((ext_vector_type(4)));
    /// A vertex's position and colour, then its uv and uv2.
    static_assert(sizeof(Vertex) == 2 * sizeof(Lanes) && offsetof(Vertex, color) == 3 * sizeof(float) &&
                  offsetof(Vertex, uv) == sizeof(Lanes));

    static Lanes Load(const void* from) {
        Lanes lanes;
        std::memcpy(&lanes, from, sizeof(lanes));
        return lanes;
    }

    void PlaceFour(const Vertex* sources, Vertex* placed) const {
        const Lanes first = Load(&sources[0]);
        const Lanes second = Load(&sources[1]);
        const Lanes third = Load(&sources[2]);
        const Lanes fourth = Load(&sources[3]);
        const Lanes xy01 = __builtin_shufflevector(first, second, 0, 4, 1, 5);
        const Lanes xy23 = __builtin_shufflevector(third, fourth, 0, 4, 1, 5);
        const Lanes zc01 = __builtin_shufflevector(first, second, 2, 6, 3, 7);
        const Lanes zc23 = __builtin_shufflevector(third, fourth, 2, 6, 3, 7);
        const Lanes x = __builtin_shufflevector(xy01, xy23, 0, 1, 4, 5);
        const Lanes y = __builtin_shufflevector(xy01, xy23, 2, 3, 6, 7);
        const Lanes z = __builtin_shufflevector(zc01, zc23, 0, 1, 4, 5);
        // The colours' bits, carried along untouched.
        const Lanes colors = __builtin_shufflevector(zc01, zc23, 2, 3, 6, 7);

        // fromEye = xAxis * x + yAxis * y + zAxis * z + offset, then its dot products with right and up, each summed
        // from x to z, as for one vertex alone.
        const Lanes eyeX = _xAxis.x * x + _yAxis.x * y + _zAxis.x * z + _offset.x;
        const Lanes eyeY = _xAxis.y * x + _yAxis.y * y + _zAxis.y * z + _offset.y;
        const Lanes eyeZ = _xAxis.z * x + _yAxis.z * y + _zAxis.z * z + _offset.z;
        const Lanes pixelX = eyeX * _right.x + eyeY * _right.y + eyeZ * _right.z + _eyePixel.x;
        const Lanes pixelY = eyeX * _up.x + eyeY * _up.y + eyeZ * _up.z + _eyePixel.y;

        const Lanes depth = _depth;
        const Lanes pixels01 = __builtin_shufflevector(pixelX, pixelY, 0, 4, 1, 5);
        const Lanes pixels23 = __builtin_shufflevector(pixelX, pixelY, 2, 6, 3, 7);
        const Lanes depthColors01 = __builtin_shufflevector(depth, colors, 0, 4, 1, 5);
        const Lanes depthColors23 = __builtin_shufflevector(depth, colors, 2, 6, 3, 7);
        const std::array<Lanes, kLanes> rows{__builtin_shufflevector(pixels01, depthColors01, 0, 1, 4, 5),
                                             __builtin_shufflevector(pixels01, depthColors01, 2, 3, 6, 7),
                                             __builtin_shufflevector(pixels23, depthColors23, 0, 1, 4, 5),
                                             __builtin_shufflevector(pixels23, depthColors23, 2, 3, 6, 7)};
        for (size_t lane = 0; lane < kLanes; ++lane) {
            const std::array<Lanes, 2> vertex{rows[lane], Load(&sources[lane].uv)};
            std::memcpy(&placed[lane], vertex.data(), sizeof(Vertex));
        }
    }

    Vec3 _offset;
    Vec3 _xAxis;
    Vec3 _yAxis;
    Vec3 _zAxis;
    Vec3 _right;
    Vec3 _up;
    Vec2 _eyePixel;
    float _depth;
};

}  // namespace cinder::painting
