// The defense window's floor picker: one button for each of the 17 floors, and what the chosen one holds.

#include <string>

#include "base/log.h"
#include "client/modes/defense/defense_mode_ui.h"
#include "client/player/player_client_registry.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr std::string_view kEndlessLabel = "∞";
constexpr std::string_view kLockedMark = " ·";

std::string FloorLabel(int32_t floor, bool aboveUnlocked) {
    // Floor 5 gives "5", or "5 ·" when it lies above the unlocked one; the endless floor shows its
    // sign in place of a number.
    std::string label = floor == DefenseModeUi::EndlessFloor ? std::string(kEndlessLabel) : std::to_string(floor);
    if (aboveUnlocked) label += kLockedMark;
    return label;
}

int32_t PlayerPower() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return registry ? registry->CalculatePlayerPower() : 0;
}

}  // namespace

bool DefenseModeUi::FloorListInOwnWindow() const {
    // False only when both panels exist and the floor list has been placed outside the defense
    // window. A missing panel counts as the own window, so the start button is not hidden for that
    // reason.
    return !floorSelectionPanel || !panelOborona || floorSelectionPanel->IsWithin(*panelOborona);
}

void DefenseModeUi::RefreshDefenseFloorList() {
    BuildFloorButtons();
    // In the mode picker, whose launch button starts the floor and follows this one, a second start would only repeat
    // it; the button stays hidden there from the first showing on, and keeps its state for that gate.
    if (Button* start = floorStartButton.Get(); start && !FloorListInOwnWindow()) start->Owner().SetActive(false);
    // An administrator starts on the highest floor, others on the furthest one they have unlocked.
    // Play sends this value, so a start without a pick uses it. The buttons were painted above
    // with the former choice; the routine below repaints them.
    selectedFloor = IsLocalAdmin() ? MaxDefenseFloor : UnlockedFloor();
    // The layout settles first.
    StartRoutine([this]() -> Routine {
        co_await NextFrame();
        RecolorFloorButtons();
    });
}

void DefenseModeUi::BindFloorStartButton() {
    Button* start = floorStartButton.Get();
    // With no button the mark stays false, so a later call can still bind one.
    if (!start || floorStartButtonBound) return;
    floorStartButtonBound = true;
    // Drops handlers already on the button, so that one click calls Play once.
    start->OnClick.Clear();
    start->OnClick.Subscribe(*this, [this] { Play(); });
}

void DefenseModeUi::BuildFloorButtons() {
    BindFloorStartButton();
    Object* container = floorButtonContainer.Get();
    if (!container) return;
    // Backwards, because detaching a child shifts the indexes of those after it.
    for (int index = container->ChildCount() - 1; index >= 0; --index) {
        Object& child = container->Child(index);
        // Gone from sight at once, though destroyed only at the end of the frame.
        child.SetActive(false);
        // Detached now, since RecolorFloorButtons takes the floor from the child's place; old
        // buttons still in the container would shift the count.
        child.SetParent(nullptr, Keep::LocalPlacement);
        child.Destroy();
    }
    const int32_t unlocked = UnlockedFloor();
    for (int32_t floor = 1; floor <= MaxDefenseFloor; ++floor) {
        Object& button = floorButtonPrefab ? floorButtonPrefab->Clone(container)
                                           : UiPrefabLibrary::Create(FloorButtonTemplate, container);
        button.SetParent(container, Keep::LocalPlacement);
        button.SetName(fmt::format("DefenseFloor_{:02}", floor));
        button.SetActive(true);
        if (Label* label = button.FindInChildren<Label>(Include::Inactive)) {
            LocalizedText::Clear(*label);
            // The mark follows the unlocked floor alone, so an administrator sees it too, although
            // the floor can be started.
            label->SetText(FloorLabel(floor, floor > unlocked));
        }
        Button& control = button.GetOrAdd<Button>();
        // Locked floors stay clickable, so that the player can read what they require.
        control.SetInteractable(true);
        control.OnClick.Subscribe(*this, [this, floor] { SelectDefenseFloor(floor); });
    }
    RecolorFloorButtons();
}

void DefenseModeUi::RecolorFloorButtons() {
    Object* container = floorButtonContainer.Get();
    if (!container) return;
    const int32_t unlocked = UnlockedFloor();
    const bool admin = IsLocalAdmin();
    for (int k = 0; k < container->ChildCount(); ++k) {
        Object& child = container->Child(k);
        // Relies on the container holding just the floor buttons in ascending order, as
        // BuildFloorButtons leaves them.
        const int32_t floor = k + 1;
        const bool locked = floor > unlocked && !admin;
        // Locked goes before selected: with floor 4 unlocked, a player who picks floor 5 still
        // sees it in the disabled colour.
        const Color color = locked                   ? JournalPalette::Disabled()
                            : floor == selectedFloor ? JournalPalette::Selected()
                                                     : JournalPalette::Button();
        if (Image* image = child.Get<Image>()) JournalPalette::Apply(*image, color);
        if (const Button* button = child.Get<Button>()) {
            if (Graphic* target = button->TargetGraphic()) target->SetColor(color);
        }
        if (Label* label = child.FindInChildren<Label>(Include::Inactive)) {
            // A locked floor's caption reads as unavailable, as its colour does.
            if (locked) {
                label->SetColor(JournalPalette::Muted());
            } else {
                JournalPalette::LabelOn(*label, color);
            }
        }
    }
}

void DefenseModeUi::SelectDefenseFloor(int32_t floor) {
    selectedFloor = std::clamp(floor, 1, MaxDefenseFloor);
    const int32_t unlocked = UnlockedFloor();
    const bool admin = IsLocalAdmin();
    const bool available = admin || unlocked >= selectedFloor;
    SetShown(floorInfoPanel, true);
    if (Label* info = floorInfoText.Get()) {
        // The values are captured at the moment of the pick, so a change of language rewrites the
        // text with the same numbers; the power is refreshed by picking again.
        LocalizedText::Show(*info, [floor = selectedFloor, available, unlocked, admin, power = PlayerPower()] {
            const std::string waves =
                floor == EndlessFloor ? std::string(kEndlessLabel) : std::to_string(GetWavesForFloor(floor));
            const std::string endless = floor == EndlessFloor ? L::T("defense.floor_endless_note") : std::string();
            // For a plain player, available means no higher than unlocked, so just the furthest
            // floor gets the note: with 6 unlocked, floor 6 has it and floor 5 does not. An
            // administrator also sees it on the floors above, up to 16.
            const std::string firstClear =
                available && floor <= 16 && floor >= unlocked ? L::T("defense.floor_first_clear_note") : std::string();
            const std::string access = admin && floor > unlocked ? L::T("defense.floor_admin_access")
                                       : available               ? std::string()
                                                                 : L::T("defense.floor_need_previous", floor - 1);
            return L::T("defense.floor_info", floor,
                        L::T(available ? "defense.floor_available" : "defense.floor_unavailable"), waves,
                        GetRecommendedPowerForFloor(floor), power, endless, firstClear, access);
        });
    }
    if (Button* start = floorStartButton.Get()) {
        start->SetInteractable(available);
        // Outside the own window the button stays hidden even for an available floor, because the
        // picker's launch button starts it.
        start->Owner().SetActive(available && FloorListInOwnWindow());
        BindFloorStartButton();
    }
    RecolorFloorButtons();
}

}  // namespace cinder
