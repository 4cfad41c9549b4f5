/*
 * Times frames of the render pipeline against bare GL calls that draw comparable quads. Crowd and
 * StillGround each own an application, build a scene and draw one frame while they are
 * constructed, which keeps the work of a first frame out of the timing. The bare benchmarks
 * construct the same scene too, then put their own vertices and program into the GL state that its
 * frame left.
 */
#include <memory>
#include <span>
#include <vector>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "base/color.h"
#include "base/random.h"
#include "bench/support/plainest_program.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/window.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"

namespace cinder {
namespace {

constexpr Vec2i kScreen = Window::kDefaultSize;
constexpr int kSpriteSide = 32;
constexpr float kDepthPerY = 0.01f;

/// Sprites of one picture, scattered over a view in which a unit is a pixel.
class Crowd {
public:
    Crowd(int visible, int outOfView) {
        Object& camera = Object::Create("Camera");
        camera.SetPosition(Vec2(kScreen / 2));
        camera.Add<Camera>().SetSize(kScreen.y / 2.0f);
        _picture->Fill({200, 120, 60, 200});
        const auto sprite = Sprite::Create(_picture, {.pivot = Vec2(0), .pixelsPerUnit = 1});

        // A fixed seed gives each run the same places, so RawDrawCall's quads lie at the homes of
        // the sprites that Frames draws.
        Random random(1);
        for (int index = 0; index < visible + outOfView; ++index) {
            Object& object = Object::Create("Sprite");
            object.Add<SpriteRenderer>(sprite);
            if (index < visible) {
                _objects.push_back(&object);
                _homes.emplace_back(random.Next(kScreen.x - kSpriteSide), random.Next(kScreen.y - kSpriteSide));
            } else {
                // Not kept in `_objects`, so DrawFrame never moves these. At 1000 units or more
                // from the centre they miss the view as long as half its diagonal, with a sprite's
                // own extent added, is less than that.
                object.SetPosition(Vec2(kScreen / 2) + random.OnUnitCircle() * random.Range(1000.0f, 15000.0f));
            }
        }
        DrawFrame();
    }

    void DrawFrame() {
        // Goes from 1 to 7 and then to 0, so the visible sprites move in each frame but stay
        // within 7 units of home, those of even index one way and the odd ones the other.
        const auto sway = static_cast<float>(++_frame % 8);
        for (size_t index = 0; index < _objects.size(); ++index) {
            const Vec2 place = _homes[index] + Vec2(0, index % 2 == 0 ? sway : -sway);
            // Depth follows height: a sprite at y 300 gets z 3.
            _objects[index]->SetLocalPosition(Vec3(place, place.y * kDepthPerY));
        }
        Service<RenderPipeline>().DrawScreen(*_screen);
        // Waits until the frame is drawn; otherwise the time could cover little more than issuing
        // its commands.
        glFinish();
    }

    const std::vector<Vec2>& Homes() const { return _homes; }

private:
    // Declared first, so that it is there before the textures are created and goes after them.
    Application _app;
    Asset<Texture> _screen = Texture::CreateTarget("Screen", kScreen.x, kScreen.y);
    Asset<Texture> _picture = Texture::Create("Picture", kSpriteSide, kSpriteSide);
    std::vector<Object*> _objects;
    std::vector<Vec2> _homes;
    int _frame = 0;
};

void Frames(benchmark::State& state, int visible, int outOfView) {
    Crowd crowd(visible, outOfView);
    for (auto _ : state) crowd.DrawFrame();
}

/// The same quads, uploaded once and drawn by one call, with the target, texture and blending that a frame left bound.
void RawDrawCall(benchmark::State& state) {
    // Its first frame leaves the GL state that the raw call draws with, so it has to live until
    // the timing ends.
    const Crowd crowd(10'000, 0);
    std::vector<Vertex> corners;
    std::vector<uint32_t> indices;
    for (const Vec2& home : crowd.Homes()) {
        // The indices go in before the quad's four corners, while corners.size() is still the
        // number of its first corner: 8 for the third quad.
        for (const uint32_t index : Sprite::kTriangles) indices.push_back(corners.size() + index);
        for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
            const Vec2 pixel = home + uv * float{kSpriteSide};
            // From pixels to clip space: 0 becomes -1, the middle of the screen 0 and its far edge
            // 1.
            corners.push_back({.position = Vec3(pixel / Vec2(kScreen) * 2.0f - 1.0f, 0), .uv = uv});
        }
    }
    // The data goes into the buffers that the crowd's frame left bound, so the crowd must not draw
    // again after this.
    glBufferData(GL_ARRAY_BUFFER, std::span(corners).size_bytes(), corners.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
    UsePlainestProgram();

    const auto draw = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        glFinish();
    };
    draw();
    if (glGetError() != GL_NO_ERROR) state.SkipWithError("The draw call failed");
    for (auto _ : state) draw();
}

/// Opaque ground that stands still over the whole screen, which the still world keeps in its tiles: a frame draws one
/// picture for each tile in view.
class StillGround {
public:
    StillGround() {
        Object& camera = Object::Create("Camera");
        camera.SetPosition(Vec2(kScreen / 2));
        camera.Add<Camera>().SetSize(kScreen.y / 2.0f);
        _picture->Fill({90, 140, 60, 255});
        const auto sprite = Sprite::Create(_picture, {.pivot = Vec2(0), .pixelsPerUnit = 1});
        // The last row and column may reach past the screen, so that no strip at its edge is left
        // bare.
        for (int y = 0; y < kScreen.y; y += kSpriteSide) {
            for (int x = 0; x < kScreen.x; x += kSpriteSide) {
                Object& object = Object::Create("Ground");
                object.SetPosition(Vec2(x, y));
                object.Add<SpriteRenderer>(sprite).SetStill(true);
            }
        }
        DrawFrame();
    }

    void DrawFrame() {
        Service<RenderPipeline>().DrawScreen(*_screen);
        glFinish();
    }

private:
    Application _app;
    Asset<Texture> _screen = Texture::CreateTarget("Screen", kScreen.x, kScreen.y);
    Asset<Texture> _picture = Texture::Create("Ground", kSpriteSide, kSpriteSide);
};

void StillFrames(benchmark::State& state) {
    StillGround ground;
    for (auto _ : state) ground.DrawFrame();
}

/// The floor of the same frame: one opaque quad over the screen that reads a picture of its size texel for texel.
void ScreenBlit(benchmark::State& state) {
    const StillGround ground;
    // The corners keep the order that RawDrawCall gives its own, as both are indexed by
    // Sprite::kTriangles.
    const std::vector<Vertex> corners{{.position = Vec3(-1, -1, 0), .uv = Vec2(0, 0)},
                                      {.position = Vec3(-1, 1, 0), .uv = Vec2(0, 1)},
                                      {.position = Vec3(1, 1, 0), .uv = Vec2(1, 1)},
                                      {.position = Vec3(1, -1, 0), .uv = Vec2(1, 0)}};
    glBufferData(GL_ARRAY_BUFFER, std::span(corners).size_bytes(), corners.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(Sprite::kTriangles).size_bytes(), Sprite::kTriangles.data(),
                 GL_STATIC_DRAW);
    GLuint picture = 0;
    glGenTextures(1, &picture);
    glBindTexture(GL_TEXTURE_2D, picture);
    // The default minifying filter needs mipmaps, and with only level 0 filled the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const std::vector<Color32> texels(static_cast<size_t>(kScreen.x) * kScreen.y, Color32{90, 140, 60, 255});
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kScreen.x, kScreen.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The pipeline's frame may have left these on: blending would add work to an opaque quad, and
    // the two tests could cut it.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    UsePlainestProgram();

    const auto draw = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(Sprite::kTriangles.size()), GL_UNSIGNED_INT, nullptr);
        glFinish();
    };
    draw();
    if (glGetError() != GL_NO_ERROR) state.SkipWithError("The draw call failed");
    for (auto _ : state) draw();
    glDeleteTextures(1, &picture);
}

// In real time, because the software renderer works on threads of its own.
BENCHMARK_CAPTURE(Frames, , 10'000, 0)->Name("Sprites/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawDrawCall)->Name("Sprites/limit")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frames, , 1'000, 100'000)->Name("Offscreen/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
// The same 1,000 visible sprites without the 100,000 others, so what Offscreen/ours takes beyond
// this is the cost of those out of view.
BENCHMARK_CAPTURE(Frames, , 1'000, 0)->Name("Offscreen/limit")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StillFrames)->Name("StillGround/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenBlit)->Name("StillGround/limit")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cinder
