/*
 * Registers a factory as the MapEditorCompareOutlet service; each call of it makes a new
 * MapEditorComparison, which keeps a reference to its editor and must not outlive it.
 */
#include "editor/maps/compare/install.h"

#include "editor/maps/compare/map_editor_comparison.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

struct Comparisons final : MapEditorCompareOutlet {
    std::unique_ptr<MapEditorCompare> Make(MapEditorController& editor) override {
        return std::make_unique<MapEditorComparison>(editor);
    }
};

}  // namespace

void InstallMapCompare(Application& /*app*/) {
    ProvideService<MapEditorCompareOutlet, Comparisons>();
}

}  // namespace cinder
