/*
 * Connects the editor's publish command to the map publisher. `InstallMapPublish` registers the
 * component and provides the outlet. The outlet itself holds no state: on a command it looks up
 * the holder on the editor's owner object, adds it if it is not there, and hands the map to the
 * publisher inside.
 */
#include "editor/maps/publish/install.h"

#include <memory>
#include <utility>

#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_publishing.h"
#include "editor/maps/publish/shared_maps_publisher.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

/// The editor's publisher, made at its first publish command and kept while the editor lives.
class EditorPublisher final : public Component {
public:
    SharedMapsPublisher& For(MapEditorController& editor) {
        // `editor` and its kit count only on the first call; later calls return the publisher made
        // then.
        if (!_publisher) _publisher = std::make_unique<SharedMapsPublisher>(editor, *editor.Ui());
        return *_publisher;
    }

private:
    std::unique_ptr<SharedMapsPublisher> _publisher;
};

struct Publishing final : MapEditorPublishOutlet {
    void Publish(MapEditorController& editor, MapEditorMap map, std::string title) override {
        // `For` dereferences `Ui()`, so without a kit the command ends here with nothing shown.
        if (!editor.Ui()) return;
        EditorPublisher* holder = editor.Owner().Get<EditorPublisher>();
        if (!holder) holder = &editor.Owner().Add<EditorPublisher>();
        // No character is named, so the publisher settles the author itself. The outcome is
        // dropped because its windows and toasts already tell the player.
        holder->For(editor).Publish(std::move(map), std::move(title), std::nullopt, [](bool) {});
    }
};

}  // namespace

void InstallMapPublish(Application& app) {
    app.RegisterComponents<EditorPublisher>();
    ProvideService<MapEditorPublishOutlet, Publishing>();
}

}  // namespace cinder
