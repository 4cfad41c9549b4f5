/*
 * Drives the map editor through the same clicks that a player makes, and reads its state from the
 * controller's global instance. OpenEditor comes first, since the other helpers that use Editor()
 * dereference that instance.
 */
#include "tests/support/editor/editor_play.h"

#include <fmt/format.h>

#include "client/startup/menu/agreement_consent.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

bool EditorPlay::OpenEditor() {
    AgreementConsent::Acknowledge();
    RunFrames(2);
    player.Click("MainMenu/MapEditorButton");
    // The click only begins the opening, so frames run until the controller exists or RunUntil
    // gives up.
    return RunUntil([] { return MapEditorController::Instance.Get() != nullptr; });
}

Vec2 EditorPlay::OnScreen(Vec2 world) {
    return Editor().EditorCamera()->WorldToScreen(world);
}

Vec2 EditorPlay::OnScreen(const MapEditorController::Placed& placed) {
    return OnScreen(placed.WorldRect().Center());
}

void EditorPlay::PlaceFromPalette(std::string_view category, std::string_view key) {
    player.Click(fmt::format("TabsContent/Tab {}", category)).Click(fmt::format("ItemsContent/{}", key));
}

void EditorPlay::Answer(std::string_view caption) {
    Object* modal = Editor().Ui()->Modal();
    if (!modal) throw std::runtime_error("no window is open");
    // A caption is a label inside its button, so the click goes to the label's parent. The text
    // must match whole, and the first match wins.
    for (Label* label : modal->FindAllInChildren<Label>()) {
        if (label->Text() == caption && label->Owner().Parent()) {
            player.Click(*label->Owner().Parent());
            return;
        }
    }
    throw std::runtime_error(fmt::format("no button \"{}\" in {}", caption, modal->Name()));
}

std::string EditorPlay::ModalName() {
    const Object* modal = Editor().Ui()->Modal();
    return modal ? modal->Name() : std::string();
}

}  // namespace cinder
