#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/render/gl/gl_name.h"
#include "engine/render/gl/program_cache.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/render/painter.h"
#include "engine/render/resources/texture.h"

namespace cinder::gl {

/// What lit shaders multiply their colour by: `ambient`, times the light map where there is one.
struct Lighting {
    Vec3 ambient{1};
    const Texture* map = nullptr;
};

/// Turns draw lists into OpenGL ES 3.0 calls. A context must be current for as long as it exists.
/// A null target is the window.
class Device {
public:
    Device();

    /// Frees the copies of textures and shaders that no longer exist. `time` is what shaders see, in seconds.
    void BeginFrame(float time);
    void Clear(const Texture* target, Color color);
    /// Clears only `area` of the target.
    void Clear(const Texture* target, Color color, const PixelBox& area);
    void Draw(const Texture* target, const Painter& painter, const Lighting& lighting = {});
    /// As `Draw`, but for `hidden`, an area of the target that what is drawn over it later covers with opaque pixels:
    /// each batch is drawn only on the parts of its clip around that area that its triangles reach, and not at all
    /// where they lie wholly within it or beside all the parts, as a thin diagonal line off the screen whose box takes
    /// in much of it. The pixels that it leaves out stay as they were.
    void DrawAround(const Texture* target, const Painter& painter, const Lighting& lighting, const PixelBox& hidden);
    /// Clears the target with `clear`, where one is given, and draws the painter into it, unless that would make the
    /// very picture that the last such call left there: the same triangles with the same state and lighting, the same
    /// values for the shaders, from textures whose pixels have not changed since. Pictures that a shader animates, that
    /// a light map lights or that show other targets are drawn each time, as is one after anything else drew there.
    void DrawUnlessUnchanged(const Texture& target, std::optional<Color> clear, const Painter& painter,
                             const Lighting& lighting);
    /// Copies `area` of the target `from` into the target `to`, exactly, with its lower left corner at `corner`.
    void Copy(const Texture& from, const PixelBox& area, const Texture& to, Vec2i corner);
    /// Hands what was drawn so far to the driver at once, so that it can fill it while the caller goes on.
    void Flush();
    /// With straight alpha.
    Bitmap Read(const Texture& target);
    /// The alpha of each pixel of `area` of the target, along its rows from the bottom: what a picture that is to be
    /// drawn without blending where it is opaque needs, which the device has finished drawing.
    std::vector<uint8_t> ReadAlpha(const Texture& target, const PixelBox& area);
    /// The graphics device, as its driver names it.
    std::string RendererName() const;
    /// Keeps the programs that it links in `folder`, and takes them from there in later runs.
    void KeepProgramsIn(std::filesystem::path folder) { _programs.KeepIn(std::move(folder)); }

    /// Compiles `shader` for pictures of pixel art on and off the pixel grid, with the first of which plain colour is
    /// drawn too, and for smooth pictures, and has the driver make ready whatever else it makes on a first draw, by
    /// drawing to the window with each of them what covers no pixel. Touches nothing but the graphics context and
    /// these, so it may run on a thread lent the context.
    void Prepare(const Shader& shader, const Texture& pixelArt, const Texture& smooth);

    /// Makes the device's copy of `texture` now, as its first draw would, unless it has one; whether it made it. One
    /// who knows what will soon be drawn can so spread the sending of many new pictures over frames, instead of paying
    /// for them all in the first frame that draws them.
    bool Send(const Texture& texture);
    /// As `Send`, at most `rows` rows of the texture at a time, so that a large picture goes over several frames; how
    /// many it sent, none once the device holds all of it. Its first draw sends what is left.
    int SendRows(const Texture& texture, int rows);

    /// What was drawn since the frame began.
    struct Counts {
        int drawCalls = 0;
        int64_t triangles = 0;
    };
    const Counts& FrameCounts() const { return _counts; }
    /// How many pictures `DrawUnlessUnchanged` has found unchanged and left as they were.
    int64_t PicturesKept() const { return _picturesKept; }
    /// Keeps the triangles of each draw into `target` (null for the window), in its clip space, for measuring
    /// against the driver: what a camera rendered by itself between two frames is not among them.
    void RecordDrawsInto(const Texture* target);
    void StopRecording() { _recording.reset(); }
    /// While recording, the draws into the target in the latest frame that drew into it, each in no batch; empty
    /// until one has.
    const std::vector<DrawList>& RecordedFrame() const;

private:
    /// What a run of the triangles of a batch with a second page reads.
    enum class Page : uint8_t { Own, Second, Both };
    struct PageRun {
        Page page = Page::Both;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    void BindTarget(const Texture* target);
    void Upload(std::span<const Vertex> vertices, std::span<const uint32_t> indices);
    void Record(const Texture* target, const DrawList& list, Vec2i size);
    /// The batches of `painter`, each within its clip, or around `hidden` where one is given.
    void DrawBatches(const Texture* target, const Painter& painter, const Lighting& lighting, const PixelBox* hidden);
    void DrawBatch(const DrawList& list, const Batch& batch, const View& view, const Lighting& lighting,
                   const PixelBox* hidden);
    /// A batch with a second page, in runs that each read one page where they cover enough pixels to be worth a call,
    /// and both where they do not.
    const std::vector<PageRun>& SplitByPage(const DrawList& list, const Batch& batch);
    /// The state that draws what of `state`'s batch reads `page` alike.
    static DrawState ReadingOnly(const DrawState& state, Page page);
    void DrawElements(uint32_t firstIndex, uint32_t indexCount);
    /// False when the state's shader cannot be used.
    bool UseShader(const DrawState& state, const View& view, const Lighting& lighting);
    void SetProperty(const Program::Property& uniform, const DrawState& state);
    /// What else than its triangles makes the picture: a fingerprint of the target, the clearing, the lighting, and of
    /// each batch's program, uniforms and textures. Zero for a picture that cannot be kept.
    uint64_t InputsOf(const Texture& target, std::optional<Color> clear, const Painter& painter,
                      const Lighting& lighting);
    /// Whatever else draws into a kept picture's target changes it.
    void ForgetPicture(const Texture* target);

    ProgramCache _programs;
    TextureCache _textures;
    /// What plain colour samples: white, of the kind of most pages of sprites, so that it shares their program as it
    /// is drawn from them on the pixel grid. One texel read as it is costs much less than four filtered.
    Asset<Texture> _plainColor = Texture::Create("Plain colour", 3, 3, {.filter = TextureFilter::Point});
    VertexArrayName _layout = VertexArrayName::Generate(glGenVertexArrays);
    BufferName _vertices = BufferName::Generate(glGenBuffers);
    BufferName _indices = BufferName::Generate(glGenBuffers);
    /// The bytes that each buffer holds: it is refilled in place while what is drawn fits.
    size_t _vertexCapacity = 0;
    size_t _indexCapacity = 0;
    float _time = 0;
    /// What was drawn since the driver was last told to start on it.
    int64_t _trianglesSinceFlush = 0;
    Counts _counts;
    int64_t _picturesKept = 0;
    struct Recording {
        const Texture* target = nullptr;
        std::vector<DrawList> frame;
        /// A frame began since the target was last drawn into.
        bool frameBegan = true;
    };
    std::unique_ptr<Recording> _recording;
    /// The last picture that `DrawUnlessUnchanged` drew into each target, while nothing else has drawn there.
    struct Picture {
        std::weak_ptr<const Texture> target;
        uint64_t inputs = 0;
        DrawList list;
    };
    std::unordered_map<const Texture*, Picture> _pictures;
    std::vector<PageRun> _runs;
    std::vector<float> _runAreas;
};

}  // namespace cinder::gl
