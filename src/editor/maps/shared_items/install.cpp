/*
 * Hands the shared items to the rest of the editor through the MapEditorSharedItemsOutlet service.
 * Both calls of the service reach one SharedItems, kept in a component on the editor's owner, so
 * its state lasts from one opening to the next.
 */
#include "editor/maps/shared_items/install.h"

#include <memory>
#include <utility>

#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_shared_items.h"
#include "editor/maps/shared_items/shared_items.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

/// The editor's shared items, made at their first use and kept while the editor lives.
class EditorSharedItems final : public Component {
public:
    // Null while the editor has no UI. `onChanged` is taken only when the SharedItems is made;
    // once one exists, the callback of a later call is dropped.
    static SharedItems* Of(MapEditorController& editor, std::function<void()> onChanged) {
        if (!editor.Ui()) return nullptr;
        auto* holder = editor.Owner().Get<EditorSharedItems>();
        if (!holder) holder = &editor.Owner().Add<EditorSharedItems>();
        if (!holder->_items) holder->_items = std::make_unique<SharedItems>(editor, *editor.Ui(), std::move(onChanged));
        return holder->_items.get();
    }

private:
    std::unique_ptr<SharedItems> _items;
};

struct SharedItemsOfTheEditor final : MapEditorSharedItemsOutlet {
    void Open(MapEditorController& editor, std::function<void()> onChanged) override {
        if (SharedItems* items = EditorSharedItems::Of(editor, std::move(onChanged))) items->Open();
    }
    void Publish(MapEditorController& editor, CustomItem item, std::function<void()> onChanged,
                 std::function<void(bool)> done) override {
        SharedItems* items = EditorSharedItems::Of(editor, std::move(onChanged));
        if (!items) {
            if (done) done(false);
            return;
        }
        // SharedItems::Publish calls its callback without testing it, so a possibly empty `done`
        // is wrapped in one that can be called.
        items->Publish(std::move(item), [done = std::move(done)](bool published) {
            if (done) done(published);
        });
    }
};

}  // namespace

void InstallSharedItems(Application& app) {
    app.RegisterComponents<EditorSharedItems>();
    ProvideService<MapEditorSharedItemsOutlet, SharedItemsOfTheEditor>();
}

}  // namespace cinder
