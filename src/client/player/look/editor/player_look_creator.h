#pragma once

#include <optional>

#include "client/player/look/editor/character_look_editor.h"

/// Opens the appearance window on a panel of the present menu.
namespace cinder::PlayerLookCreator {

/// Without `panel`, takes the first whose parent is shown. If that fails, `options.done` is called with no look.
void Open(CharacterLookEditor::Options options, const std::optional<CharacterLook>& look = {},
          CharacterLookEditorView* panel = nullptr);
bool IsOpen();

}  // namespace cinder::PlayerLookCreator
