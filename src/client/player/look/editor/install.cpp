/*
 * Registers the panel and its editor as components of the application, so that scene objects can
 * carry them.
 */
#include "client/player/look/editor/install.h"

#include "client/player/look/editor/character_look_editor.h"
#include "client/player/look/editor/character_look_editor_view.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallLookEditor(Application& app) {
    app.RegisterComponents<CharacterLookEditorView, CharacterLookEditor>();
}

}  // namespace cinder
