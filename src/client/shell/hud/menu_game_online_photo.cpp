#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_sheet.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

// Photo mode

void MenuGameOnline::FotoRegime() {
    SetPhotoMode(!canvasGroup || canvasGroup->Alpha() > 0.01f);
}

void MenuGameOnline::SetPhotoMode(bool enabled) {
    _photoMode = enabled;
    if (canvasGroup) {
        // The invisible HUD still takes presses.
        canvasGroup->SetAlpha(enabled ? 0 : 1);
        canvasGroup->SetBlocksHits(true);
        canvasGroup->SetInteractable(true);
    }
    // The notification lines stand in front of the windows, outside the HUD's group, and leave the picture too.
    Object* notices = VsplivTextYved ? VsplivTextYved->Owner().Parent() : nullptr;
    if (CanvasGroup* group = notices ? notices->Get<CanvasGroup>() : nullptr) group->SetAlpha(enabled ? 0 : 1);
    EnsurePhotoModeExitButton();
    if (photoModeExitButton) photoModeExitButton->Owner().SetActive(enabled);
    SetShown(photoModeExitRoot, enabled);
}

void MenuGameOnline::DisablePhotoMode() {
    SetPhotoMode(false);
}

void MenuGameOnline::EnsurePhotoModeExitButton() {
    if (photoModeExitButton) {
        if (!photoModeExitButtonListenerAdded) {
            photoModeExitButton->OnClick.Subscribe(*this, [this] { DisablePhotoMode(); });
            photoModeExitButtonListenerAdded = true;
            photoModeExitButton->Owner().SetActive(false);
        }
        return;
    }
    if (photoModeExitRoot) return;
    Object& root = UiPrefabLibrary::Create("PhotoModeExit");
    // The HUD outlives the locations, and so must its button.
    root.MakePersistent();
    photoModeExitRoot = &root;
    photoModeExitButton =
        &root.Require<JournalWindowControls>().Bind("Exit", [this] { DisablePhotoMode(); }, "menu.exit_button");
    photoModeExitButtonListenerAdded = true;
    root.SetActive(false);
}

// Tapping another player

namespace {

/// Whether the one called `name` is the other side of the fight that the local player is in: his duel's opponent or,
/// while a PvP match is played, one of the other team. A press on him aims and shoots; his menu, which offers a duel
/// and a trade, would only stand over the fight.
bool IsFoeInTheFight(std::string_view name) {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return false;
    const ModesOutlet& modes = Service<ModesOutlet>();
    for (const auto& [id, ref] : registry->Views()) {
        const PlayerView* view = ref.Get();
        if (!view || registry->NameOf(*view) != name) continue;
        const int32_t connection = view->ConnId();
        return modes.IsDuelOpponent(connection) || (modes.IsInPvpMatch() && modes.IsMatchEnemy(connection));
    }
    return false;
}

}  // namespace

void MenuGameOnline::HandlePlayerTap() {
    std::optional<Vec2> screen;
    if (const auto touches = Input::Touches(); !touches.empty()) {
        const Touch& touch = touches.front();
        // The first touch taps, whichever finger the system counts it as.
        if (touch.phase == TouchPhase::Began && !Pointers::IsOverInterface(touch.fingerId)) {
            screen = touch.position;
        }
    } else if (Input::WentDown(MouseButton::Left) && !Pointers::IsOverInterface()) {
        screen = Input::MousePosition();
    }
    if (!screen) return;
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const std::optional<std::string> name = FindTappedPlayerName(camera->ScreenToWorld(*screen));
    if (!name || IsFoeInTheFight(*name)) return;
    ProgressionOutlet& progression = Service<ProgressionOutlet>();
    if (progression.ShowPlayerContextMenu(*name)) return;
    // Without a profile page the journal would open on nothing.
    JournalUI* journal = JournalUI::Instance.Get();
    if (!journal || !journal->Sheet().HasContent(JournalTab::Profile)) return;
    journal->ButtonJournalEn();
    progression.ShowPlayerProfile(*name);
}

std::optional<std::string> MenuGameOnline::FindTappedPlayerName(Vec2 world) {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const std::optional<std::string> ownName =
        registry ? std::optional<std::string>(registry->NickName()) : std::nullopt;

    const auto closestOf = [&](const std::vector<Collider*>& colliders) -> std::optional<std::string> {
        std::optional<std::string> best;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (const Collider* collider : colliders) {
            const PlayerView* view = collider->Owner().FindInParents<PlayerView>();
            if (!view || !view->Owner().Get<PlayerInputClient>()) continue;
            // By his name, not by his plate, which reads as a title for an administrator.
            const std::string name = registry ? registry->NameOf(*view) : "";
            if (IsBlank(name) || name == ownName) continue;
            const float distance = LengthSquared(view->Owner().Position2D() - world);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = name;
            }
        }
        return best;
    };
    _tapHits.clear();
    Physics::OverlapPoint(world, _tapHits);
    if (std::optional<std::string> name = closestOf(_tapHits)) return name;
    _tapHits.clear();
    Physics::OverlapCircle(world, PlayerTapRadius, _tapHits);
    return closestOf(_tapHits);
}

}  // namespace cinder
