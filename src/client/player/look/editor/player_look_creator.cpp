/*
 * Keeps the appearance window on one panel at a time. Open hides the panel remembered from the
 * last opening, picks the next one, remembers it and passes the options to the editor; a refusal
 * is logged, forgotten and reported through the callback. IsOpen asks the remembered panel whether
 * its object is active.
 */
#include "client/player/look/editor/player_look_creator.h"

#include "base/log.h"
#include "client/player/look/editor/character_look_editor_view.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"

namespace cinder::PlayerLookCreator {
namespace {

Ref<CharacterLookEditorView>& Remembered() {
    static Ref<CharacterLookEditorView> panel;
    return panel;
}

/// The first panel that would show if it were active: the one of the present menu.
CharacterLookEditorView* PanelOfTheMenu() {
    for (CharacterLookEditorView* panel : Scenes::FindComponents<CharacterLookEditorView>(Include::Inactive)) {
        const Object* parent = panel->Owner().Parent();
        if (parent && parent->IsActive()) return panel;
    }
    return nullptr;
}

}  // namespace

void Open(CharacterLookEditor::Options options, const std::optional<CharacterLook>& look,
          CharacterLookEditorView* panel) {
    auto& remembered = Remembered();
    if (remembered) remembered->Hide();
    if (!panel) panel = PanelOfTheMenu();
    remembered = panel;
    // The callback and the name are copied because the options are moved into the editor below,
    // and a refused opening still has to report with both.
    auto done = options.done;
    const std::string name = options.name;
    if (CharacterLookEditor::Open(panel, look, std::move(options))) return;
    Log::Error("Панель внешности не настроена. Проверьте CharacterLookEditorView на Canvas.");
    remembered = nullptr;
    if (done) done(std::nullopt, name);
}

bool IsOpen() {
    const auto& remembered = Remembered();
    return remembered && remembered->Owner().IsActive();
}

}  // namespace cinder::PlayerLookCreator
