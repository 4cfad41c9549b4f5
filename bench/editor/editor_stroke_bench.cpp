#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include "bench/editor/editor_session.h"
#include "bench/support/frame_floor.h"
#include "editor/core/document/map_editor_map.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "engine/render/camera.h"
#include "engine/render/gl/device.h"
#include "engine/render/still_world.h"

namespace cinder {
namespace {

constexpr int kSide = 1000;
/// The square of painted ground in the map's middle that the stroke crosses, in cells.
constexpr int kPaintedSide = 300;
constexpr int kObjects = 20'000;
/// The widest brush, dragged across the painted square in this many pointer moves.
constexpr int kBrush = 9;
constexpr int kMoves = 40;
constexpr float kStrokeCells = 200;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// A map of 1000 by 1000 cells, its middle square painted with the first of the catalog's grounds, and `objects`
/// objects of the catalog in rows over all of it.
void OpenLargeMap(EditorSession& editor, int objects) {
    MapEditorController& controller = editor.Controller();
    MapEditorMap map;
    map.sizeX = map.sizeY = kSide;
    // After the editor's own water and sand.
    constexpr size_t kFirstGround = 2;
    if (controller.Terrains().size() <= kFirstGround) throw std::runtime_error("The catalog has no grounds");
    map.terrains = {controller.Terrains()[kFirstGround].name};
    for (int y = -kPaintedSide / 2; y < kPaintedSide / 2; ++y) {
        for (int x = -kPaintedSide / 2; x < kPaintedSide / 2; ++x) map.paint.push_back(MapEditorMap::PackCell(x, y, 0));
    }
    const auto& items = controller.Catalog().items;
    if (items.empty()) throw std::runtime_error("The catalog has no objects");
    const int across = 200;
    for (int index = 0; index < objects; ++index) {
        const Vec2 corner(-kSide / 2 + 2 + (index % across) * (kSide - 4) / across,
                          -kSide / 2 + 2 + (index / across) * (kSide - 4) / (objects / across));
        const Vec2 at = controller.Catalog().CornerToWorld(corner);
        map.objects.push_back({.k = items[index % items.size()].key, .x = at.x, .y = at.y, .f = index % 2 == 1});
    }
    controller.PushUndo();
    controller.AdoptMap(std::move(map));
    controller.RebuildAll();
    editor.Session().RunFrames(10);
}

/// The chunks whose meshes a change of these cells makes again: a chunk's beach and shore reach a cell beyond it.
std::set<std::pair<int, int>> ChunksOf(const std::vector<Vec2i>& cells) {
    std::set<std::pair<int, int>> chunks;
    for (const Vec2i& cell : cells) {
        const Vec2i low = MapEditorController::ChunkOf(cell - Vec2i(1)),
                    high = MapEditorController::ChunkOf(cell + Vec2i(1));
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) chunks.emplace(x, y);
        }
    }
    return chunks;
}

/// The editor with the large map, and one stroke of the widest brush across its painted square, from left to right
/// through the middle, in terrain `brush`.
class Stroke {
public:
    Stroke() { OpenLargeMap(_editor, 0); }

    MapEditorController& Controller() { return _editor.Controller(); }

    /// The processor time of the stroke, from the press to the release; the cells it painted are in `Painted`.
    double Paint(int brush) {
        MapEditorController& controller = Controller();
        controller.SelectPaintBrush(brush);
        controller.SetPaintSize(kBrush);
        const Camera& camera = *Camera::Main();
        const Vec2 from = controller.Catalog().CornerToWorld({-kStrokeCells / 2, 0});
        const Vec2 to = controller.Catalog().CornerToWorld({kStrokeCells / 2, 0});
        _painted.clear();
        std::vector<int> before;
        ForEachCrossed([&](Vec2i cell) { before.push_back(controller.PaintAt(cell)); });
        const double start = ThreadSeconds();
        controller.PaintPointer(camera.WorldToScreen(from), true, false, 0);
        for (int move = 1; move <= kMoves; ++move) {
            const float along = static_cast<float>(move) / kMoves;
            controller.PaintPointer(camera.WorldToScreen(from + (to - from) * along), false, move == kMoves, 0);
        }
        const double took = ThreadSeconds() - start;
        size_t index = 0;
        ForEachCrossed([&](Vec2i cell) {
            if (controller.PaintAt(cell) != before[index++]) _painted.push_back(cell);
        });
        if (_painted.empty()) throw std::runtime_error("The stroke painted nothing");
        return took;
    }

    /// The processor time of making the meshes of the chunks that the last stroke changed, and nothing else.
    double Remesh() {
        MapEditorController& controller = Controller();
        const auto chunks = ChunksOf(_painted);
        for (const auto& [x, y] : chunks) {
            constexpr int kMiddle = 16;  // Of a chunk of 32 cells a side, so that only that chunk is marked.
            controller.MarkDirty({x * 32 + kMiddle, y * 32 + kMiddle});
        }
        const double start = ThreadSeconds();
        controller.FlushChunks();
        const double took = ThreadSeconds() - start;
        _chunks = chunks.size();
        return took;
    }

    size_t PaintedCells() const { return _painted.size(); }
    size_t Chunks() const { return _chunks; }

private:
    /// The cells that the stroke may reach: a band about the middle row.
    template <class Visit>
    void ForEachCrossed(Visit visit) {
        for (int y = -2 * kBrush; y <= 2 * kBrush; ++y) {
            for (int x = -static_cast<int>(kStrokeCells); x <= static_cast<int>(kStrokeCells); ++x) visit({x, y});
        }
    }

    EditorSession _editor;
    std::vector<Vec2i> _painted;
    size_t _chunks = 0;
};

/// The second and third terrains in turn, so that each stroke changes every cell that it crosses.
int BrushOf(size_t stroke) {
    return 1 + static_cast<int>(stroke % 2);
}

void StrokeFrames(benchmark::State& state) {
    Stroke stroke;
    size_t count = 0;
    for (auto _ : state) state.SetIterationTime(stroke.Paint(BrushOf(count++)));
    state.counters["painted_cells"] = static_cast<double>(stroke.PaintedCells());
}

/// Twice what making the stroke's chunks again costs by itself.
void StrokeLimit(benchmark::State& state) {
    Stroke stroke;
    size_t count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stroke.Paint(BrushOf(count++));
        state.ResumeTiming();
        state.SetIterationTime(2 * stroke.Remesh());
    }
    state.counters["chunks"] = static_cast<double>(stroke.Chunks());
}

/// The editor's workspace over the large map with its 20,000 objects, standing still.
void WorkspaceFrames(benchmark::State& state) {
    EditorSession editor;
    OpenLargeMap(editor, kObjects);
    // The first frames draw the pictures of the still world.
    for (int frame = 0; frame < 3; ++frame) editor.DrawFrame();
    const int64_t tilesBefore = Service<StillWorld>().TilesDrawn();
    for (auto _ : state) editor.DrawFrame();
    state.counters["still_tiles"] = static_cast<double>(Service<StillWorld>().TilesDrawn() - tilesBefore) /
                                    static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const gl::Device::Counts& counts = Service<Window>().Device().FrameCounts();
    state.counters["draw_calls"] = counts.drawCalls;
    state.counters["triangles"] = static_cast<double>(counts.triangles);
    state.counters["objects"] = static_cast<double>(editor.Controller().Objects().size());
}

/// The same frame where all that stands still is one opaque picture, beneath the overlays.
void WorkspaceFloor(benchmark::State& state) {
    EditorSession editor;
    OpenLargeMap(editor, kObjects);
    const std::vector<DrawList> before = RecordScreenFrame(editor.Screen(), [&] { editor.DrawFrame(); });
    const std::vector<DrawList> frame = RecordScreenFrame(editor.Screen(), [&] { editor.DrawFrame(); });
    if (frame.empty() || before.empty()) return state.SkipWithError("The screen's frame was not recorded");
    const Floor floor(frame, before, editor.Picture());
    // Finished as the editor's own frame is.
    const auto draw = [&] {
        floor.Draw();
        glFinish();
    };
    draw();
    if (glGetError() != GL_NO_ERROR) return state.SkipWithError("The draw calls failed");
    for (auto _ : state) draw();
    state.counters["moving_triangles"] = static_cast<double>(floor.MovingTriangles());
    state.counters["triangles"] = static_cast<double>(floor.Triangles());
}

// In processor time of the main thread, on which painting and making meshes run.
BENCHMARK(StrokeFrames)->Name("EditorStroke/ours")->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(StrokeLimit)->Name("EditorStroke/limit")->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
// In real time, because the software renderer works on threads of its own.
BENCHMARK(WorkspaceFrames)->Name("EditorWorkspace/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WorkspaceFloor)->Name("EditorWorkspace/limit")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cinder
