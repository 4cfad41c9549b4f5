#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/shell/localization/l.h"
#include "editor/core/kit/map_editor_ui.h"

namespace cinder {

class JournalWindowControls;

/// The windows of the map editor's kit with texts of ours that follow the player's language while they are open.
namespace KitTexts {

/// A text made in the player's language each time it is asked for.
using Text = std::function<std::string()>;
using Button = std::pair<Text, MapEditorUI::Action>;

/// The text of `key` with its "{0}" filled in by `arguments`.
template <class... Args>
Text Of(std::string_view key, Args&&... arguments) {
    return [fill = L::Filling(std::forward<Args>(arguments)...), key = std::string(key)] { return fill(key); };
}
/// A text that came from elsewhere, which stays as it is.
Text Plain(std::string text);
/// A server's answer, in the player's language where a "srv." key knows it.
Text Said(std::string text);
/// What a player wrote, as a title or a name, to be shown among texts of ours: nothing in it is taken for a tag.
std::string Player(std::string_view text);

void Ask(MapEditorUI& kit, Text title, Text message, std::vector<Button> buttons);
JournalWindowControls& ChoiceList(MapEditorUI& kit, Text title, std::optional<Text> hint,
                                  MapEditorUI::Action onCancel = {});
void AddChoice(MapEditorUI& kit, JournalWindowControls& view, Text caption, MapEditorUI::Action action);
void Prompt(MapEditorUI& kit, Text title, std::optional<std::string> initial, Text okLabel,
            std::function<void(std::string)> onOk, Text placeholder, int limit, std::optional<Text> hint,
            MapEditorUI::Action onCancel);
void Toast(MapEditorUI& kit, Text message, float seconds);

}  // namespace KitTexts

}  // namespace cinder
