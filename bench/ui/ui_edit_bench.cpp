#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/assets/asset_library.h"
#include "engine/render/install.h"
#include "engine/scene/application.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/install.h"

namespace cinder {
namespace {

/// Every slot is a layout group, so that a new amount needs layout as well as a mesh.
constexpr std::string_view kWarehouse = R"(
<canvas>
  <column anchor="center" padding="16" gap="8" color="#202C33">
    <label text="Склад" fontSize="24"/>
    <grid cell="36" gap="2" columns="30">
      <repeat count="500">
        <column color="#34424A" padding="2">
          <image color="#C08040" grow="1"/>
          <label name="Amount" text="120" fontSize="12" align="right" outline="1"/>
        </column>
      </repeat>
    </grid>
  </column>
</canvas>)";

/// The amount of one slot alone, as it is drawn in the warehouse.
constexpr std::string_view kOneAmount = R"(
<canvas>
  <column anchor="center" color="#34424A" padding="2">
    <label name="Amount" text="120" fontSize="12" align="right" outline="1"/>
  </column>
</canvas>)";

struct Warehouse {
    explicit Warehouse(std::string_view markup = kWarehouse) {
        InstallRender(app);
        InstallUi(app);
        const Template original(markup);  // Before the game's styles can apply to it.
        Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
        window = original.Instantiate();
        UpdateCanvases();
        graphics = window->FindAllInChildren<Graphic>();
        rects = window->FindAllInChildren<UiRect>();
    }

    /// What a frame does short of drawing: layout, and a look at every mesh.
    void Update() const {
        UpdateCanvases();
        for (Graphic* graphic : graphics) benchmark::DoNotOptimize(&graphic->Mesh());
    }

    Application app{std::make_shared<SimulatedClock>()};
    Ref<Object> window;
    std::vector<Graphic*> graphics;
    std::vector<UiRect*> rects;
};

void ChangeOneLabel(benchmark::State& state) {
    const Warehouse warehouse;
    auto& amount = warehouse.window->Part<Label>("Amount");
    int count = 0;
    warehouse.Update();
    for (auto _ : state) {
        amount.SetText(std::to_string(++count % 1000));
        warehouse.Update();
    }
}

/// What a change of one amount costs at least: its label's text, layout and mesh, in a window of nothing else.
void ChangeALoneLabel(benchmark::State& state) {
    const Warehouse alone(kOneAmount);
    auto& amount = alone.window->Part<Label>("Amount");
    int count = 0;
    alone.Update();
    for (auto _ : state) {
        amount.SetText(std::to_string(++count % 1000));
        alone.Update();
    }
}

BENCHMARK(ChangeOneLabel)->Name("UiEdit/ours");
BENCHMARK(ChangeALoneLabel)->Name("UiEdit/limit");

}  // namespace
}  // namespace cinder
