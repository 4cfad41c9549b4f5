#include "client/shell/settings/keys/hotkey_targets.h"

#include "client/outlets/players_outlet.h"
#include "engine/scene/service.h"

namespace cinder {

bool HotkeyTargets::AreInPlay() const {
    // TODO(HudLayoutEditor): false while HudLayoutEditor::IsOpen()
    // TODO(MenuGameOnline): false while the HUD's canvas group has an alpha below 0.01
    // TODO(PlayerClientRegistry): ask for the registry's local input instead of the local player
    return Service<PlayersOutlet>().LocalPlayer() != nullptr;
}

HotkeyTargets::HudElements HotkeyTargets::FindHudElements() const {
    // TODO(HudCustomizable): try_emplace(id, Owner()) for each of Scenes::FindComponents(Include::Inactive) with an id
    return {};
}

bool HotkeyTargets::IsHiddenByLayout([[maybe_unused]] std::string_view hudId) const {
    // TODO(HudLayoutManager): return HudLayoutManager::IsHidden(hudId)
    return false;
}

void HotkeyTargets::SetAttackKeyHeld([[maybe_unused]] bool held) {
    // TODO(AttackButtonHandler): if the singleton exists, held ? KeyAttackDown() : KeyAttackUp()
}

}  // namespace cinder
