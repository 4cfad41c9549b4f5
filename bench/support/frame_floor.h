#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/assets/pack/bitmap.h"
#include "engine/render/draw_list.h"
#include "engine/render/resources/texture.h"

namespace cinder {

/// How many screens of pixels the triangles of a recorded frame cover, one over another, each clipped to the screen.
double ScreensFilled(const std::vector<DrawList>& frame);

/// The draws of the frame that `draw` makes into the screen's target, as the device records them; none if it drew
/// nothing there.
std::vector<DrawList> RecordScreenFrame(const Texture& screen, const std::function<void()>& draw);

/// What no picture of the still world saves a frame: the world as one opaque picture of the screen, with what moved
/// since `earlier` and the overlays drawn over it as they were, by a plain program with the texture that the frame
/// left bound. The overlays are the frame's last draw. Like the frame, each one sends its vertices and indices again
/// before it draws them, through buffers and a vertex layout of its own.
class Floor {
public:
    Floor(const std::vector<DrawList>& frame, const std::vector<DrawList>& earlier, const Bitmap& picture);
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;
    ~Floor();

    /// Draws it, and leaves the end of the frame to the caller, who ends it as the frame that it is the floor of ends.
    void Draw() const;
    /// The triangles that were not in the earlier frame, the overlays' aside.
    int64_t MovingTriangles() const { return _moving; }
    /// All that it draws, the picture's two among them.
    int64_t Triangles() const { return static_cast<int64_t>(_indices.size() / 3); }
    /// How many screens of pixels it fills.
    double ScreensFilled() const;

private:
    static constexpr GLsizei kQuadIndices = 6;

    void Send() const;

    std::vector<Vertex> _corners;
    std::vector<uint32_t> _indices;
    int64_t _moving = 0;
    GLuint _picture = 0;
    GLuint _frameTexture = 0;
    GLuint _layout = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    /// The device's layout, bound again once the floor has drawn.
    GLuint _deviceLayout = 0;
};

}  // namespace cinder
