/*
 * Turns a capture point's state message into HUD texts, colours and a progress bar, and switches
 * the pages of the capture window. ShowPointInfo redraws the whole point panel from one message
 * through the static Build and Resolve helpers, which tell friend from enemy by comparing clan
 * names with the local player's. Opening the window or its game page tries the mode picker first
 * and falls back to the page here when the picker does not open. Creation claims the shared
 * Instance and hides the point panel; destruction releases Instance.
 */
#include "client/modes/capture/capture_mode_ui.h"

#include <algorithm>

#include "base/text.h"
#include "client/modes/capture/capture_mode_client_controller.h"
#include "client/modes/selection/mode_selection_view.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/text/rich_text.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/modes/defense_capture.h"

namespace cinder {
namespace {

constexpr int32_t kCaptureMode = 2;
// A capture duration at or below this draws no progress bar, which also keeps the division in
// ShowPointInfo away from zero.
constexpr float kLeastDuration = 0.01f;

// The group id alone is not enough: an owner group whose leader name is blank counts as no owner,
// so the texts never show an empty name.
bool IsHeld(const CapturePointStateMsg& state) {
    return state.ownerGroupId != 0 && !IsBlank(state.ownerLeaderName);
}

bool IsBeingCaptured(const CapturePointStateMsg& state) {
    return state.captureGroupId != 0 && !IsBlank(state.captureLeaderName);
}

// A label that is not bound is skipped, so the rest of the panel is still written.
void Write(const Ref<Label>& label, const std::string& text, Color color) {
    if (!label) return;
    label->SetText(text);
    label->SetColor(color);
}

}  // namespace

void CaptureModeUi::Describe(TypeBuilder<CaptureModeUi>& type) {
    type.Field("panelZahvatTochek", &CaptureModeUi::panelZahvatTochek);
    type.Field("panelZahvatTochekPravila", &CaptureModeUi::panelZahvatTochekPravila);
    type.Field("panelZahvatTochekReiting", &CaptureModeUi::panelZahvatTochekReiting);
    type.Field("panelZahvatTochekGameRegim", &CaptureModeUi::panelZahvatTochekGameRegim);
    type.Field("panelPointInfoTop", &CaptureModeUi::panelPointInfoTop);
    type.Field("textPointTitle", &CaptureModeUi::textPointTitle);
    type.Field("textPointOwner", &CaptureModeUi::textPointOwner);
    type.Field("textPointStatus", &CaptureModeUi::textPointStatus);
    type.Field("textPointCurrency", &CaptureModeUi::textPointCurrency);
    type.Field("panelCaptureProgress", &CaptureModeUi::panelCaptureProgress);
    type.Field("imageCaptureProgressFill", &CaptureModeUi::imageCaptureProgressFill);
    type.Method("PanelZahvatTochekEn", &CaptureModeUi::PanelZahvatTochekEn);
    type.Method("PanelZahvatTochekEx", &CaptureModeUi::PanelZahvatTochekEx);
    type.Method("PanelZahvatTochekPravilaEn", &CaptureModeUi::PanelZahvatTochekPravilaEn);
    type.Method("PanelZahvatTochekGameEn", &CaptureModeUi::PanelZahvatTochekGameEn);
    type.Method("PanelZahvatTochekReitingEn", &CaptureModeUi::PanelZahvatTochekReitingEn);
    type.Method("PanelAllEx", &CaptureModeUi::PanelAllEx);
    type.Method("Play", &CaptureModeUi::Play);
}

void CaptureModeUi::OnCreate() {
    // A component that does not get the claim stops here and leaves its panel as it is.
    if (!ClaimInstance(Instance, *this)) return;
    HidePointInfo();
}

void CaptureModeUi::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

// The window

bool CaptureModeUi::TryOpenPicker() {
    return ModeSelectionView::TryOpen(MenuGameOnline::Instance.Get(), kCaptureMode, -1);
}

// Hiding comes first because `page` is itself one of the pages that PanelAllEx hides; the other
// order would leave nothing shown.
void CaptureModeUi::ShowOnly(const Ref<Object>& page) {
    PanelAllEx();
    SetShown(page, true);
}

// When the picker opens, the window is left untouched. Otherwise it takes the place of the HUD's
// panelViborRegima and starts at its rules page, whichever page was shown last.
void CaptureModeUi::PanelZahvatTochekEn() {
    if (TryOpenPicker()) return;
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) SetShown(hud->panelViborRegima, false);
    SetShown(panelZahvatTochek, true);
    ShowOnly(panelZahvatTochekPravila);
}

// Reverses PanelZahvatTochekEn by giving panelViborRegima back. The pages keep their own state,
// since the next opening resets them.
void CaptureModeUi::PanelZahvatTochekEx() {
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) SetShown(hud->panelViborRegima, true);
    SetShown(panelZahvatTochek, false);
    HidePointInfo();
}

void CaptureModeUi::PanelZahvatTochekPravilaEn() {
    ShowOnly(panelZahvatTochekPravila);
}

void CaptureModeUi::PanelZahvatTochekGameEn() {
    if (TryOpenPicker()) return;
    ShowOnly(panelZahvatTochekGameRegim);
}

void CaptureModeUi::PanelZahvatTochekReitingEn() {
    ShowOnly(panelZahvatTochekReiting);
}

void CaptureModeUi::PanelAllEx() {
    SetShown(panelZahvatTochekGameRegim, false);
    SetShown(panelZahvatTochekPravila, false);
    SetShown(panelZahvatTochekReiting, false);
}

void CaptureModeUi::Play() {
    if (CaptureModeClientController* controller = CaptureModeClientController::Instance.Get()) controller->Play();
}

// Unlike PanelZahvatTochekEx, this hides panelViborRegima too, so neither of the two menus stays
// open once the capture mode has started.
void CaptureModeUi::OnCaptureStarted() {
    SetShown(panelZahvatTochek, false);
    PanelAllEx();
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) SetShown(hud->panelViborRegima, false);
    HidePointInfo();
}

// The point's panel

void CaptureModeUi::ShowPointInfo(const CapturePointStateMsg& state) {
    SetShown(panelPointInfoTop, true);
    Write(textPointTitle, L::T("capture.point_short_title", state.pointId), NeutralPointColor);
    Write(textPointOwner, BuildOwnerText(state), ResolveOwnerColor(state));
    Write(textPointStatus, BuildStatusText(state), ResolveStatusColor(state));
    Write(textPointCurrency, L::T("capture.currency_line", state.storedCurrency, kCurrencyCap), NeutralPointColor);
    // The bar depends on the capturing group and the duration only; the leader's name, which the
    // status line needs, plays no part.
    const bool progress = state.captureGroupId != 0 && state.captureDuration > kLeastDuration;
    SetShown(panelCaptureProgress, progress);
    if (imageCaptureProgressFill) {
        // A progress of 15 in a duration of 60 fills 0.25 of the bar. The clamp keeps a progress
        // past the duration at a full bar, and without a capture the division is not evaluated.
        imageCaptureProgressFill->SetFillAmount(
            progress ? std::clamp(state.captureProgress / state.captureDuration, 0.0f, 1.0f) : 0);
    }
}

void CaptureModeUi::HidePointInfo() {
    SetShown(panelPointInfoTop, false);
    if (imageCaptureProgressFill) imageCaptureProgressFill->SetFillAmount(0);
}

std::string CaptureModeUi::MyClan() {
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    return players ? players->clan_name : std::string();
}

// Outer spaces are dropped before the comparison, so " Wolves" matches "wolves". A player without
// a clan matches nobody, and therefore sees every held point in the enemy colour.
bool CaptureModeUi::IsMyClan(std::string_view clanName) {
    const std::string mine = MyClan();
    return !IsBlank(mine) && !IsBlank(clanName) && EqualsIgnoreCase(Trim(mine), Trim(clanName));
}

std::string CaptureModeUi::BuildOwnerText(const CapturePointStateMsg& state) {
    // A clan's name is the players' own text: it is shown as written, never as markup.
    if (IsHeld(state)) return L::T("capture.owner_label", EscapeRichText(state.ownerLeaderName));
    return L::T("capture.owner_neutral");
}

Color CaptureModeUi::ResolveOwnerColor(const CapturePointStateMsg& state) {
    if (!IsHeld(state)) return NeutralPointColor;
    return IsMyClan(state.ownerLeaderName) ? FriendlyPointColor : EnemyPointColor;
}

// The order of the tests is the priority: contested hides a capture, and a capture hides the
// holder. A held point that another clan is capturing reads as being captured, while the owner
// line still names its holder.
std::string CaptureModeUi::BuildStatusText(const CapturePointStateMsg& state) {
    if (state.contested) return L::T("capture.status_contested_zone");
    if (IsBeingCaptured(state)) return L::T("capture.status_capturing_short", EscapeRichText(state.captureLeaderName));
    if (IsHeld(state)) return L::T("capture.status_held");
    return L::T("capture.status_free_short");
}

// Keeps the priority of BuildStatusText so that the colour fits the words. If the local clan holds
// a point that another clan is capturing, the owner line is friendly and the status line enemy. A
// free point gets the neutral colour through ResolveOwnerColor.
Color CaptureModeUi::ResolveStatusColor(const CapturePointStateMsg& state) {
    if (state.contested) return ContestedPointColor;
    if (!IsBeingCaptured(state)) return ResolveOwnerColor(state);
    return IsMyClan(state.captureLeaderName) ? FriendlyPointColor : EnemyPointColor;
}

}  // namespace cinder
