/*
 * Opens the skirmish windows from button handlers, preferring the shared mode picker and falling
 * back to panels of its own. The two entry handlers try the picker first and stop if it opened;
 * the rules and rating handlers go straight to their panels. The game mode, rules and rating
 * panels exclude one another because PanelAllEx hides all three before one is shown.
 */
#include "client/modes/selection/skirmish_mode_ui.h"

#include "client/modes/selection/mode_selection_view.h"
#include "client/progression/rating/rating_ui.h"
#include "client/shell/hud/menu_game_online.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

// Mode 0 is ranked PvP, and -1 keeps the format last chosen there.
bool TryOpenPicker() {
    return ModeSelectionView::TryOpen(MenuGameOnline::Instance.Get(), 0, -1);
}

}  // namespace

void SkirmishModeUi::Describe(TypeBuilder<SkirmishModeUi>& type) {
    type.Field("panelSxvatka", &SkirmishModeUi::panelSxvatka);
    type.Field("panelSxvatkaPravila", &SkirmishModeUi::panelSxvatkaPravila);
    type.Field("panelSxvatkaReiting", &SkirmishModeUi::panelSxvatkaReiting);
    type.Field("panelOboronaGameRegim", &SkirmishModeUi::panelOboronaGameRegim);
    type.Method("PanelSxvatkaEn", &SkirmishModeUi::PanelSxvatkaEn);
    type.Method("PanelSxvatkaEx", &SkirmishModeUi::PanelSxvatkaEx);
    type.Method("PanelSxvatkaGameaEn", &SkirmishModeUi::PanelSxvatkaGameaEn);
    type.Method("PanelSxvatkaPravilaEn", &SkirmishModeUi::PanelSxvatkaPravilaEn);
    type.Method("PanelSxvatkaReitingEn", &SkirmishModeUi::PanelSxvatkaReitingEn);
    type.Method("PanelAllEx", &SkirmishModeUi::PanelAllEx);
}

void SkirmishModeUi::OnCreate() {
    ClaimInstance(Instance, *this);
}

void SkirmishModeUi::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void SkirmishModeUi::PanelSxvatkaEn() {
    // The return matters: the picker lies in the very panel that the next line hides, so going on
    // would close it again.
    if (TryOpenPicker()) return;
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) SetShown(hud->panelViborRegima, false);
    SetShown(panelSxvatka, true);
}

// The reverse of the fallback above: the HUD's mode panel comes back as the skirmish panel goes.
void SkirmishModeUi::PanelSxvatkaEx() {
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) SetShown(hud->panelViborRegima, true);
    SetShown(panelSxvatka, false);
}

void SkirmishModeUi::PanelSxvatkaGameaEn() {
    if (TryOpenPicker()) return;
    PanelAllEx();
    SetShown(panelOboronaGameRegim, true);
}

void SkirmishModeUi::PanelSxvatkaPravilaEn() {
    PanelAllEx();
    SetShown(panelSxvatkaPravila, true);
}

void SkirmishModeUi::PanelSxvatkaReitingEn() {
    PanelAllEx();
    SetShown(panelSxvatkaReiting, true);
    // Without a rating window the page still opens, but no board is requested. Otherwise the
    // player board replaces the clan one before its data is asked for.
    RatingUI* rating = RatingUI::Instance.Get();
    if (!rating) return;
    SetShown(rating->panelReatingPlayer, true);
    SetShown(rating->panelReatingClan, false);
    rating->GetLeaderReitingPlayerPvp();
}

// Leaves panelSxvatka alone, so the skirmish panel stays as it was while its pages change.
void SkirmishModeUi::PanelAllEx() {
    SetShown(panelOboronaGameRegim, false);
    SetShown(panelSxvatkaPravila, false);
    SetShown(panelSxvatkaReiting, false);
}

}  // namespace cinder
