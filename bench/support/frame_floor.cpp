/*
 * Measures how many screens of pixels recorded triangles fill, and builds a cheaper rendering of a
 * frame to compare it with. The Floor constructor drops the triangles that the earlier frame also
 * had, keeps the rest behind a full-screen quad, and allocates the GL objects. Draw then uploads
 * that same geometry each time and issues two draw calls, the quad without blending and the rest
 * with it. The constructor reads the texture and vertex array bound at that moment, so it must run
 * while the frame's own are still bound.
 */
#include "bench/support/frame_floor.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "bench/support/plainest_program.h"
#include "engine/render/gl/device.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/window.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

/// The share of a triangle in clip space that lies on the screen, as a share of the screen: its corners clipped to
/// each of the screen's four edges in turn.
double ShareOnScreen(std::array<Vec2, 3> corners) {
    std::vector<Vec2> polygon(corners.begin(), corners.end());
    std::vector<Vec2> kept;
    for (const int axis : {0, 1}) {
        for (const float edge : {-1.0f, 1.0f}) {
            // One test serves both sides: for edge -1 it reads -x <= 1, which is x >= -1.
            const auto inside = [&](Vec2 point) { return point[axis] * edge <= 1; };
            kept.clear();
            for (size_t index = 0; index < polygon.size(); ++index) {
                const Vec2 from = polygon[index];
                const Vec2 to = polygon[(index + 1) % polygon.size()];
                // A side that crosses the edge adds its crossing point, whichever way it runs. For
                // edge 1, a side from x = 0 to x = 2 keeps its start and adds the point halfway,
                // at x = 1.
                if (inside(from)) kept.push_back(from);
                if (inside(from) != inside(to))
                    kept.push_back(from + (to - from) * ((edge - from[axis]) / (to[axis] - from[axis])));
            }
            std::swap(polygon, kept);
            // A triangle wholly beyond one edge ends here with no corners left.
            if (polygon.size() < 3) return 0;
        }
    }
    // The shoelace sum, whose sign depends on the winding, hence the absolute value below. A
    // polygon that covers the whole screen sums to 8, which gives an area of 4 and a share of 1.
    double twiceArea = 0;
    for (size_t index = 0; index < polygon.size(); ++index) {
        twiceArea += Cross(polygon[index], polygon[(index + 1) % polygon.size()]);
    }
    // The screen spans two units of clip space each way.
    return std::abs(twiceArea) / 2 / 4;
}

/// The bytes of a triangle's corners, which are the same in two frames where it stood still.
std::string TriangleKey(const DrawList& list, size_t first) {
    // Made of the vertices' values and not their indices, so a triangle still matches when its
    // place in the buffers has shifted. The match is exact to the bit, and the same corners in
    // another order make another key.
    std::string key;
    for (size_t corner = first; corner < first + 3; ++corner) {
        const Vertex& vertex = list.vertices[list.indices[corner]];
        for (const float value :
             {vertex.position.x, vertex.position.y, vertex.uv.x, vertex.uv.y, vertex.uv2.x, vertex.uv2.y}) {
            key.append(reinterpret_cast<const char*>(&value), sizeof value);
        }
        key.append(reinterpret_cast<const char*>(&vertex.color), sizeof vertex.color);
    }
    return key;
}

}  // namespace

double ScreensFilled(const std::vector<DrawList>& frame) {
    double screens = 0;
    for (const DrawList& list : frame) {
        for (size_t first = 0; first + 2 < list.indices.size(); first += 3) {
            const auto corner = [&](size_t offset) {
                return Vec2(list.vertices[list.indices[first + offset]].position);
            };
            screens += ShareOnScreen({corner(0), corner(1), corner(2)});
        }
    }
    return screens;
}

std::vector<DrawList> RecordScreenFrame(const Texture& screen, const std::function<void()>& draw) {
    gl::Device& device = Service<Window>().Device();
    device.RecordDrawsInto(&screen);
    draw();
    std::vector<DrawList> frame = device.RecordedFrame();
    device.StopRecording();
    return frame;
}

Floor::Floor(const std::vector<DrawList>& frame, const std::vector<DrawList>& earlier, const Bitmap& picture) {
    // Counts how often each triangle occurred, since equal ones may lie over one another: with two
    // in the earlier frame and three now, two are matched and one counts as moving.
    std::unordered_map<std::string, int> still;
    // Leaves out the last draw, the overlays. Written as draw + 1 because size() - 1 would wrap
    // round for an empty frame.
    for (size_t draw = 0; draw + 1 < earlier.size(); ++draw) {
        for (size_t first = 0; first + 2 < earlier[draw].indices.size(); first += 3) {
            ++still[TriangleKey(earlier[draw], first)];
        }
    }
    // Maps uv from 0..1 to clip space -1..1, so (0, 1) lands at (-1, 1) and the picture's first
    // row lies at the bottom of the screen.
    for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        _corners.push_back({.position = Vec3(uv * 2.0f - 1.0f, 0), .uv = uv});
    }
    // The quad's indices must come first: Draw takes the first kQuadIndices for the picture and
    // all after them for the rest.
    for (const uint32_t index : Sprite::kTriangles) _indices.push_back(index);
    for (size_t draw = 0; draw < frame.size(); ++draw) {
        const DrawList& list = frame[draw];
        for (size_t first = 0; first + 2 < list.indices.size(); first += 3) {
            // The last draw skips the lookup, so the overlays are kept whole and never counted as
            // moving.
            if (draw + 1 < frame.size()) {
                const auto found = still.find(TriangleKey(list, first));
                if (found != still.end() && found->second > 0) {
                    --found->second;
                    continue;
                }
                ++_moving;
            }
            for (size_t corner = first; corner < first + 3; ++corner) {
                // Each list's indices count from its own vertices, so they are renumbered for the
                // joined array. Corners are not shared: the first one copied gets index 4, after
                // the quad's four.
                _indices.push_back(static_cast<uint32_t>(_corners.size()));
                _corners.push_back(list.vertices[list.indices[corner]]);
            }
        }
    }

    // Must be read before the picture is bound below, or Draw would use the picture for the moving
    // triangles too.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    _frameTexture = static_cast<GLuint>(bound);
    glGenTextures(1, &_picture);
    glBindTexture(GL_TEXTURE_2D, _picture);
    // The default minifying filter needs mipmaps. With level 0 alone the texture would be
    // incomplete and would not show the picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    GLint layout = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &layout);
    _deviceLayout = static_cast<GLuint>(layout);
    glGenVertexArrays(1, &_layout);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_layout);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The vertex array remembers this binding but not that of GL_ARRAY_BUFFER, which is why Draw
    // binds only the vertex buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    // As the device lays its vertices out, from the buffer's start.
    const auto describe = [](GLuint location, GLint components, GLenum type, size_t offset) {
        glEnableVertexAttribArray(location);
        // Only the byte attribute is normalised, so a colour byte of 255 reaches the shader as
        // 1.0.
        glVertexAttribPointer(location, components, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));  // NOLINT(performance-no-int-to-ptr)
    };
    // The locations are those that the plainest program declares, and only x and y of the position
    // are read.
    describe(0, 2, GL_FLOAT, offsetof(Vertex, position));
    describe(1, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    describe(2, 2, GL_FLOAT, offsetof(Vertex, uv));
    // Only allocates. Send fills the buffers with glBufferSubData, which cannot grow them, so both
    // vectors must keep their size from here on.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(_corners).size_bytes()), nullptr, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(_indices).size_bytes()), nullptr,
                 GL_STREAM_DRAW);
    glBindVertexArray(_deviceLayout);
    // Draw selects no program itself, so it relies on this one still being current.
    UsePlainestProgram();
}

void Floor::Send() const {
    // In place, at the buffers' start, as the device writes each picture's.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(std::span(_corners).size_bytes()), _corners.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(std::span(_indices).size_bytes()),
                    _indices.data());
}

double Floor::ScreensFilled() const {
    // The qualifier is needed because the member of the same name hides the free function.
    return cinder::ScreensFilled(
        {DrawList{.vertices = {_corners.begin(), _corners.end()}, .indices = {_indices.begin(), _indices.end()}}});
}

Floor::~Floor() {
    glDeleteTextures(1, &_picture);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteVertexArrays(1, &_layout);
}

void Floor::Draw() const {
    glBindVertexArray(_layout);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    Send();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    // The picture is opaque and replaces what lies beneath it, so it needs no blending.
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, _picture);
    glDrawElements(GL_TRIANGLES, kQuadIndices, GL_UNSIGNED_INT, nullptr);
    glEnable(GL_BLEND);
    // Blending for colours already multiplied by their alpha: half-covering red (0.5, 0, 0, 0.5)
    // over white gives (1, 0.5, 0.5).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, _frameTexture);
    // The offset is in bytes: six indices of four bytes each, so this draw starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size() - kQuadIndices), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(kQuadIndices * sizeof(uint32_t)));
    glBindVertexArray(_deviceLayout);
}

}  // namespace cinder
