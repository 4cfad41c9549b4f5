/*
 * Answers the hotkey runner's questions about the game through the HUD, player and attack
 * singletons. The runner asks AreInPlay each frame before it serves a key, and lets go of held
 * keys when the answer is no. Instances that do not exist are tolerated throughout.
 */
#include "client/shell/settings/keys/hotkey_targets.h"

#include "client/combat/attack/attack_button_handler.h"
#include "client/items/death/death_ui.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/hud/hud_layout_manager.h"
#include "client/shell/hud/menu_game_online.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/core/canvas_group.h"

namespace cinder {
namespace {

// A HUD this faint is taken for hidden, as in photo mode.
constexpr float kFadedOut = 0.01f;

}  // namespace

// A missing HUD or canvas group does not count as faded out, but a missing registry or local input
// does mean that there is nobody to steer.
bool HotkeyTargets::AreInPlay() const {
    if (HudLayoutEditor::IsOpen()) return false;
    const Ref<MenuGameOnline>& hud = MenuGameOnline::Instance;
    if (hud && hud->canvasGroup && hud->canvasGroup->Alpha() < kFadedOut) return false;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // The dead see only the death panel: no key of the HUD reaches past it.
    const PlayerView* local = registry ? registry->LocalView() : nullptr;
    if (DeathUi::IsShown() || (local && local->IsKnownDead())) return false;
    return registry && registry->LocalInput();
}

// Inactive elements are needed because a button that the player has hidden in the layout still
// answers to its key.
HotkeyTargets::HudElements HotkeyTargets::FindHudElements() const {
    HudElements elements;
    for (const HudCustomizable* element : Scenes::FindComponents<HudCustomizable>(Include::Inactive)) {
        // Elements without an id cannot be looked up and are left out. If two share an id,
        // try_emplace keeps the first one found.
        if (!element->id.empty()) elements.try_emplace(element->id, element->Owner());
    }
    return elements;
}

bool HotkeyTargets::IsHiddenByLayout(std::string_view hudId) const {
    return HudLayoutManager::IsHidden(hudId);
}

void HotkeyTargets::SetAttackKeyHeld(bool held) {
    AttackButtonHandler* attack = AttackButtonHandler::Instance.Get();
    // Without an attack handler the key does nothing.
    if (!attack) return;
    if (held) {
        attack->KeyAttackDown();
    } else {
        attack->KeyAttackUp();
    }
}

}  // namespace cinder
