/*
 * Runs the defense window: its panels, the questions before a start, the search and confirmation
 * clocks, and the wave panel shown during a match. Buttons lead to the controller, which sends the
 * request; the controller then calls back here when the server answers, and those calls open, fill
 * and close the panels. Two flags, isSearching and isConfirming, tell whether a clock runs, and
 * they must change together with the routine handles. The wave panel is shared between the match
 * and a radio station's defense, with the match taking precedence when the station's display is
 * hidden.
 */
#include "client/modes/defense/defense_mode_ui.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/log.h"
#include "base/math.h"
#include "client/modes/defense/defense_client_controller.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/notice_text.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/progression/rating/rating_ui.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_tab.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "client/social/groups/groups_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// The layer of the questions before a start: over the defense window, and under the HUD's information panel that
/// gives the tickets' refusal.
constexpr int kPromptOrder = 150;

void ShowInformation(const NoticeText& text) {
    Service<NotificationOutlet>().YvedCanvasPanelEn(text);
}

/// Writes a label from now on in whatever language the player chooses.
void ShowText(const Ref<Label>& label, std::function<std::string()> make) {
    // The function is kept and run again later, so callers must capture plain values and not
    // references to a message that is gone by then.
    if (Label* target = label.Get()) LocalizedText::Show(*target, std::move(make));
}

void SetText(const Ref<Label>& label, std::string text) {
    if (Label* target = label.Get()) {
        // A localized text bound earlier would otherwise still own the label and could write over
        // the plain one.
        LocalizedText::Clear(*target);
        target->SetText(text);
    }
}

DefenseClientController* Controller() {
    DefenseClientController* controller = DefenseClientController::Instance.Get();
    // Logged here so that the buttons' methods can simply do nothing when the controller is
    // absent.
    if (!controller) Log::Warning("[DefenseModeUi] DefenseClientController.Instance == null");
    return controller;
}

MenuGameOnline* HudOrWarn(std::string_view action) {
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    if (!hud) Log::Warning("[DefenseModeUi] MenuGameOnline.Instance не найден, {} прервана", action);
    return hud;
}

int32_t ClampFloor(int32_t floor) {
    return std::clamp(floor, 1, DefenseModeUi::MaxDefenseFloor);
}

int32_t CeilSeconds(float seconds) {
    // Rounded up, so a countdown with 0.2 seconds left reads 1 and reaches 0 only when the time is
    // over.
    return CeilToInt<int32_t>(seconds);
}

}  // namespace

void DefenseModeUi::Describe(TypeBuilder<DefenseModeUi>& type) {
    // The registered names are strings apart from the C++ identifiers: renaming a member does not
    // rename its entry, and a new field or method is not known under a name until it is added
    // here.
    type.Field("panelOborona", &DefenseModeUi::panelOborona);
    type.Field("panelOboronaGameRegim", &DefenseModeUi::panelOboronaGameRegim);
    type.Field("panelOboronaPravila", &DefenseModeUi::panelOboronaPravila);
    type.Field("panelOboronaReiting", &DefenseModeUi::panelOboronaReiting);
    type.Field("panelDefansModInformationTimer", &DefenseModeUi::panelDefansModInformationTimer);
    type.Field("forfeitOrSkipButtonLabel", &DefenseModeUi::forfeitOrSkipButtonLabel);
    type.Field("textWaveInfo", &DefenseModeUi::textWaveInfo);
    type.Field("textTimeRemaining", &DefenseModeUi::textTimeRemaining);
    type.Field("participationTicketsText", &DefenseModeUi::participationTicketsText);
    type.Field("ticketsResetTimerText", &DefenseModeUi::ticketsResetTimerText);
    type.Field("panelOboronaPoisk", &DefenseModeUi::panelOboronaPoisk);
    type.Field("panelConfirmMatch", &DefenseModeUi::panelConfirmMatch);
    type.Field("playerConfirmMatch", &DefenseModeUi::playerConfirmMatch);
    type.Field("playerConfirmMatchText", &DefenseModeUi::playerConfirmMatchText);
    type.Field("timeConfirmMatchText", &DefenseModeUi::timeConfirmMatchText);
    type.Field("buttonConfirm", &DefenseModeUi::buttonConfirm);
    type.Field("searchTimerText", &DefenseModeUi::searchTimerText);
    type.Field("colPlayerText", &DefenseModeUi::colPlayerText);
    type.Field("floorSelectionPanel", &DefenseModeUi::floorSelectionPanel);
    type.Field("floorButtonContainer", &DefenseModeUi::floorButtonContainer);
    type.Field("floorButtonPrefab", &DefenseModeUi::floorButtonPrefab);
    type.Field("floorInfoPanel", &DefenseModeUi::floorInfoPanel);
    type.Field("floorInfoText", &DefenseModeUi::floorInfoText);
    type.Field("floorStartButton", &DefenseModeUi::floorStartButton);
    type.Field("spectatorTimerText", &DefenseModeUi::spectatorTimerText);
    type.Field("panelNabliudatel", &DefenseModeUi::panelNabliudatel);
    type.Method("PanelOboronaEn", &DefenseModeUi::PanelOboronaEn);
    type.Method("PanelOboronaEx", &DefenseModeUi::PanelOboronaEx);
    type.Method("PanelOboronaPravilaEn", &DefenseModeUi::PanelOboronaPravilaEn);
    type.Method("PanelOboronaKomandaEn", &DefenseModeUi::PanelOboronaKomandaEn);
    type.Method("PanelOboronaSoloPanelEn", &DefenseModeUi::PanelOboronaSoloPanelEn);
    type.Method("PanelDefenseFloorSelectionEn", &DefenseModeUi::PanelDefenseFloorSelectionEn);
    type.Method("PanelOboronaReitingEn", &DefenseModeUi::PanelOboronaReitingEn);
    type.Method("PodtvergdenieGameSoloEn", &DefenseModeUi::PodtvergdenieGameSoloEn);
    type.Method("PodtvergdenieGameSoloEx", &DefenseModeUi::PodtvergdenieGameSoloEx);
    type.Method("PodtvergdenieGamePoiskEn", &DefenseModeUi::PodtvergdenieGamePoiskEn);
    type.Method("PodtvergdenieGamePoiskEx", &DefenseModeUi::PodtvergdenieGamePoiskEx);
    type.Method("Play", &DefenseModeUi::Play);
    type.Method("PlayPoisk", &DefenseModeUi::PlayPoisk);
    type.Method("PlayGroup", &DefenseModeUi::PlayGroup);
    type.Method("PlayGroupLegacy", &DefenseModeUi::PlayGroupLegacy);
    type.Method("PanelOboronaPoiscEx", &DefenseModeUi::PanelOboronaPoiscEx);
    type.Method("ConfirmMatch", &DefenseModeUi::ConfirmMatch);
    type.Method("ConfirmMatchEx", &DefenseModeUi::ConfirmMatchEx);
    type.Method("ConfirmMatchEx_1", &DefenseModeUi::ConfirmMatchEx_1);
    type.Method("RpcInformationTimeDelay", &DefenseModeUi::RpcInformationTimeDelay);
    type.Method("DefenseForfeitOrSkip", &DefenseModeUi::DefenseForfeitOrSkip);
    type.Method("SpectatorNextPlayer", &DefenseModeUi::SpectatorNextPlayer);
    type.Method("SpectatorPrevPlayer", &DefenseModeUi::SpectatorPrevPlayer);
}

// Life

void DefenseModeUi::OnCreate() {
    ClaimInstance(Instance, *this);
}

void DefenseModeUi::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void DefenseModeUi::OnStart() {
    // Sets the button's caption as well as the flag, so before any match the button already reads
    // as forfeit.
    SetSkipAvailable(false);
    BindFloorStartButton();
}

void DefenseModeUi::OnFrame() {
    Label* reset = ticketsResetTimerText.Get();
    // The label is rewritten at most once a second, and not while it is hidden. Unscaled time
    // keeps it running when the game's time is slowed or paused.
    if (!reset || !reset->Owner().IsActive() || Time::UnscaledNow() < _nextTicketsTimerUpdate) return;
    _nextTicketsTimerUpdate = Time::UnscaledNow() + 1;
    ShowText(ticketsResetTimerText, [left = FormatTicketsResetLeft()] { return L::T("defense.tickets_reset", left); });
}

bool DefenseModeUi::IsOpen() const {
    return panelOborona && panelOborona->IsActive();
}

// Rules

TimeSpan DefenseModeUi::TimeUntilTicketsResetAt(DateTime utcNow) {
    // Shifts the clock so that the day of the reset begins at 00:00 in the shifted time; the rest
    // works in that time alone.
    const DateTime local = utcNow + std::chrono::hours(TicketResetUtcOffsetHours);
    const DateTime midnight = local - local.TimeOfDay();
    const DateTime next = midnight + std::chrono::days(1);
    // With a shifted time of 21:30 the next midnight is 2 hours 30 minutes away. At exactly 00:00
    // the result is a full 24 hours, not zero, since the next day is always taken.
    return std::max(next - local, TimeSpan::zero());
}

TimeSpan DefenseModeUi::GetTimeUntilTicketsReset() {
    return TimeUntilTicketsResetAt(DateTime(Time::UtcNow()));
}

std::string DefenseModeUi::FormatSpan(TimeSpan span) {
    const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    // Hours are not wrapped at a day, so the full 24 hours read 24:00:00; 9000 seconds read
    // 02:30:00.
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string DefenseModeUi::FormatTicketsResetLeft() {
    return FormatSpan(GetTimeUntilTicketsReset());
}

std::string DefenseModeUi::FormatClock(int32_t seconds) {
    // 75 seconds read 01:15. A remainder below zero is raised to 0, so a small negative value such
    // as -1 reads 00:00.
    return fmt::format("{:02}:{:02}", seconds / 60, std::max(0, seconds % 60));
}

bool DefenseModeUi::IsLocalAdmin() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // Without a registry nobody counts as an administrator, and UnlockedFloor falls back to the
    // first floor, so the window offers the least until the player's data is there.
    return registry && registry->PlayerAdministrator() > 0;
}

int32_t DefenseModeUi::UnlockedFloor() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return registry ? registry->GetDefenseUnlockedFloor() : 1;
}

int32_t DefenseModeUi::GetWavesForFloor(int32_t floor) {
    // Zero stands for no limit, not for no waves; SelectDefenseFloor tests for the endless floor
    // itself and shows the endless sign.
    if (floor == EndlessFloor) return 0;
    // Floors up to 10 have 5 waves, from 11 on 10. A number out of range is clamped first, so 0
    // counts as floor 1.
    return ClampFloor(floor) < 11 ? 5 : 10;
}

int32_t DefenseModeUi::GetRecommendedPowerForFloor(int32_t floor) {
    // Rises by 25 with each floor: floor 4 recommends 100.
    return ClampFloor(floor) * 25;
}

float DefenseModeUi::GetDifficultyMultiplier(int32_t floor) {
    // The first floor is the base of 1.0 and each further one adds 0.08, so floor 11 gives 1.0 +
    // 0.08 * 10 = 1.8.
    return 1.0f + 0.08f * static_cast<float>(ClampFloor(floor) - 1);
}

std::string DefenseModeUi::FormatFloorWaveText(int32_t floor, int32_t wave, int32_t maxWaves) {
    // A match that has just started is passed in as wave 0 and is shown as wave 1.
    const int32_t shown = std::max(wave, 1);
    // Tested before the capped form, so the endless floor ignores whatever wave limit came with
    // the message. When the floor or the limit is missing, the last form names the wave alone.
    if (floor == EndlessFloor) return L::T("defense.floor_wave_endless", EndlessFloor, shown);
    if (floor > 0 && maxWaves > 0) return L::T("defense.floor_wave_capped", floor, shown, maxWaves);
    return L::T("defense.wave_only", shown);
}

// Tickets

void DefenseModeUi::RefreshParticipationTicketsText() {
    PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // With no registry the full daily number is shown, which agrees with CheckTicketsAvailable
    // letting the start through.
    const int32_t tickets = registry ? registry->GetDefenseParticipationTicketsRemaining()
                                     : PlayerClientRegistry::DefenseDailyParticipationTickets;
    ShowText(participationTicketsText, [tickets] { return L::T("defense.tickets.remaining", tickets); });
    ShowText(ticketsResetTimerText, [left = FormatTicketsResetLeft()] { return L::T("defense.tickets_reset", left); });
}

bool DefenseModeUi::CheckTicketsAvailable() const {
    PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // An unknown count does not block the player here: the request still goes to the server. Only
    // a known count below 1 stops it, with the time to the reset in the notice.
    if (!registry || registry->GetDefenseParticipationTicketsRemaining() >= 1) return true;
    ShowInformation(NoticeText::Of("defense.out_of_tickets", FormatTicketsResetLeft()));
    Log::Info("[DefenseModeUi] Попытки закончились, вход в режим заблокирован.");
    return false;
}

// Opening and closing

bool DefenseModeUi::TryOpenPicker(int32_t format) {
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    // Without the HUD's panel there is nothing to open the shared selection in, so the caller goes
    // on with its own panels.
    if (!hud || !hud->panelViborRegima) return false;
    return Service<ModesOutlet>().TryOpenModeSelection(*hud->panelViborRegima, GameMode::Defense, format);
}

void DefenseModeUi::PanelOboronaEn() {
    // When the shared mode selection takes over, this window is not opened at all and none of the
    // steps below run.
    if (TryOpenPicker(-1)) return;
    MenuGameOnline* hud = HudOrWarn("PanelOboronaEn");
    if (!hud) return;
    SetShown(panelOborona, true);
    SetShown(hud->panelViborRegima, false);
    // Closes the inner panels and opens the rules, so the window begins on the same page each time
    // whatever was open when it was left.
    PanelOboronaPravilaEn();
    RefreshParticipationTicketsText();
    RefreshDefenseFloorList();
    ShowWavePanel(false);
    SetShown(panelConfirmMatch, false);
    SetShown(panelOboronaPoisk, false);
    PodtvergdenieGameSoloEx();
    PodtvergdenieGamePoiskEx();
}

void DefenseModeUi::PanelOboronaEx() {
    MenuGameOnline* hud = HudOrWarn("PanelOboronaEx");
    if (!hud) return;
    SetShown(hud->panelViborRegima, true);
    SetShown(panelOborona, false);
    ShowWavePanel(false);
    // Ends the clocks along with the window; a search clock left running would go on writing into
    // a hidden label.
    StopSearch();
    StopConfirmMatch();
}

void DefenseModeUi::PanelAllEx() {
    if (!HudOrWarn("PanelAllEx")) return;
    // Closes the pages inside the window but not panelOborona itself, so a caller must open one
    // afterwards or the window stays empty. The list holds addresses, which spares copying the
    // references.
    for (const Ref<Object>* panel : {&panelOboronaGameRegim, &panelOboronaPravila, &panelOboronaReiting,
                                     &panelOboronaPoisk, &panelConfirmMatch, &floorSelectionPanel}) {
        SetShown(*panel, false);
    }
    PodtvergdenieGameSoloEx();
    PodtvergdenieGamePoiskEx();
}

void DefenseModeUi::PanelOboronaPravilaEn() {
    PanelAllEx();
    SetShown(panelOboronaPravila, true);
}

void DefenseModeUi::PanelOboronaKomandaEn() {
    if (TryOpenPicker(-1)) return;
    PanelAllEx();
    SetShown(panelOboronaGameRegim, true);
}

void DefenseModeUi::PanelOboronaSoloPanelEn() {
    if (TryOpenPicker(0)) return;
    PanelAllEx();
    SetShown(floorSelectionPanel, true);
    // The list is rebuilt on each opening, because the unlocked floor may have risen since the
    // last one.
    RefreshDefenseFloorList();
}

void DefenseModeUi::PanelDefenseFloorSelectionEn() {
    PanelOboronaSoloPanelEn();
}

void DefenseModeUi::PanelOboronaReitingEn() {
    PanelAllEx();
    if (RatingUI* rating = RatingUI::Instance.Get()) {
        // The board fills the journal's rating tab, which opens over the window.
        if (JournalUI* journal = JournalUI::Instance.Get()) {
            journal->ButtonJournalEn();
            journal->OpenTab(JournalTab::Reiting);
        }
        rating->buttonReitingPlayerOborona();
    }
    SetShown(panelOboronaReiting, true);
}

void DefenseModeUi::PodtvergdenieGameSoloEn() {
    // A yes only asks for the start, which a refusal of the tickets on the information panel stands in front of: the
    // question stays until the match begins or the window puts it away.
    _soloPrompt = ConfirmationBox::Ask(
        *this,
        {.titleKey = "defense.solo_prompt_title",
         .textKey = "defense.solo_prompt",
         .confirmKey = "defense.play",
         .yesCloses = false,
         .order = kPromptOrder},
        [this] { Play(); }, [this] { PodtvergdenieGameSoloEx(); });
}

void DefenseModeUi::PodtvergdenieGameSoloEx() {
    // Called from many closing paths, whether or not the question was ever asked, hence the test.
    if (_soloPrompt) _soloPrompt->Close();
}

void DefenseModeUi::PodtvergdenieGamePoiskEn() {
    // A yes does not close this question by itself; PlayPoisk does so once the tickets allow the
    // search, so after a refusal the question is still there.
    _searchPrompt = ConfirmationBox::Ask(
        *this,
        {.titleKey = "defense.search_prompt_title",
         .textKey = "defense.search_prompt",
         .confirmKey = "defense.search",
         .yesCloses = false,
         .order = kPromptOrder},
        [this] { PlayPoisk(); }, [this] { PodtvergdenieGamePoiskEx(); });
}

void DefenseModeUi::PodtvergdenieGamePoiskEx() {
    if (_searchPrompt) _searchPrompt->Close();
}

// Starts

void DefenseModeUi::Play() {
    DefenseClientController* controller = Controller();
    // The controller is checked first, so a missing one gives a log entry and no notice about
    // tickets.
    if (!controller || !CheckTicketsAvailable()) return;
    // Sends the floor last picked or preset by RefreshDefenseFloorList. The window stays open
    // until OnDefenseStarted confirms the match.
    controller->PlaySolo(selectedFloor);
}

void DefenseModeUi::PlayPoisk() {
    // A running match cannot be mixed with a search, so the press is ignored without a notice.
    if (DefenseClientController::IsDefenseActive()) return;
    DefenseClientController* controller = Controller();
    if (!controller || !CheckTicketsAvailable()) return;
    PodtvergdenieGamePoiskEx();
    // A search that could not be sent shows no running search.
    if (!controller->PlayFind()) return;
    SetShown(panelOboronaPoisk, true);
    RestartSearchClock();
}

void DefenseModeUi::PlayGroup() {
    if (DefenseClientController::IsDefenseActive()) return;
    DefenseClientController* controller = Controller();
    if (!controller || !CheckTicketsAvailable()) return;
    const GroupsUi* group = GroupsUi::Instance.Get();
    // The count includes the player, so 1 means being alone in the group. A missing group window
    // is treated the same way and gives the notice.
    if (group && group->CurrentGroupMemberCount() > 1) {
        controller->PlayGroup();
    } else {
        ShowInformation(NoticeText::Of("defense.need_two_players"));
    }
}

void DefenseModeUi::PlayGroupLegacy() {
    ShowInformation(NoticeText::Of("defense.group_unavailable"));
}

void DefenseModeUi::PanelOboronaPoiscEx() {
    SetShown(panelOboronaPoisk, false);
    // The clock stops at once and does not wait for the server's answer; the controller then sends
    // the cancel if a connection is up.
    StopSearch();
    if (DefenseClientController* controller = Controller()) controller->CancelFind();
}

// The search and the confirmation

void DefenseModeUi::RestartSearchClock() {
    // A second search would otherwise leave two clocks writing into the same label.
    searchCoroutine.Stop();
    // Set before the start, because SearchClock tests it before its first wait and would end
    // immediately if it were false.
    isSearching = true;
    searchCoroutine = StartRoutine(SearchClock());
}

Routine DefenseModeUi::SearchClock() {
    float elapsed = 0;
    while (isSearching) {
        // Cut down to whole seconds: 59.9 still reads 00:59.
        const auto seconds = static_cast<int32_t>(elapsed);
        SetText(searchTimerText, FormatClock(seconds));
        co_await NextFrame();
        elapsed += Time::Delta();
    }
}

void DefenseModeUi::StopSearch() {
    // Makes repeated calls harmless; the start, the end, the disconnect and the closing of the
    // window all pass through here.
    if (!isSearching) return;
    isSearching = false;
    searchCoroutine.Stop();
    searchCoroutine = {};
}

void DefenseModeUi::InformationPlayerAddPoisk(int32_t found, int32_t need) {
    ShowText(colPlayerText, [found, need] { return L::T("defense.players_found", found, need); });
}

void DefenseModeUi::InformationConfirmMatch(int32_t confirmed, int32_t need) {
    SetShown(panelConfirmMatch, true);
    SetShown(buttonConfirm, true);
    // With 3 players needed and 2 confirmed, slots 0 to 2 are shown, 0 and 1 in the success colour
    // and 2 in the disabled one. Further slots are hidden. If there are fewer slots than players,
    // just the text below gives the full numbers.
    for (size_t i = 0; i < playerConfirmMatch.size(); ++i) {
        Object* slot = playerConfirmMatch[i].Get();
        if (!slot) continue;
        const auto index = static_cast<int32_t>(i);
        slot->SetActive(index < need);
        if (Image* image = slot->Get<Image>()) {
            UIThemeCatalog::SetColor(*image, index < confirmed ? UIThemeColor::Success : UIThemeColor::Disabled);
        }
    }
    ShowText(playerConfirmMatchText, [confirmed, need] { return L::T("defense.players_confirmed", confirmed, need); });
    // This method is called for the offer and again for each confirmation. The panel is updated
    // each time, but the clock must not start over, or every player's yes would lengthen the time
    // shown.
    if (isConfirming) return;
    isConfirming = true;
    confirmCoroutine = StartRoutine(ConfirmClock());
}

Routine DefenseModeUi::ConfirmClock() {
    auto left = static_cast<float>(ConfirmSeconds);
    while (true) {
        const auto seconds = static_cast<int32_t>(left);
        SetText(timeConfirmMatchText, FormatClock(seconds));
        // Tested after the label is written, so the last value seen is 00:00. The remainder may be
        // slightly below zero by then, which the cut to whole seconds turns into 0.
        if (left <= 0) break;
        co_await NextFrame();
        left -= Time::Delta();
    }
    // Run out: the panel closes, and no decline is sent.
    isConfirming = false;
    confirmCoroutine = {};
    SetShown(panelConfirmMatch, false);
}

void DefenseModeUi::StopConfirmMatch() {
    // The panel is hidden here only if the clock was running. The callers that need it closed in
    // any case hide it themselves as well.
    if (!isConfirming) return;
    isConfirming = false;
    confirmCoroutine.Stop();
    confirmCoroutine = {};
    SetShown(panelConfirmMatch, false);
}

void DefenseModeUi::StopSearchAndConfirmation() {
    StopSearch();
    StopConfirmMatch();
    // Hidden outside StopSearch, which leaves the panel alone, so it closes even when no search
    // clock was running.
    SetShown(panelOboronaPoisk, false);
}

void DefenseModeUi::ConfirmMatch() {
    // The panel stays open after a yes; the following confirmation status repaints it, and the
    // match start closes it.
    if (DefenseClientController* controller = Controller()) controller->AcceptCurrentOffer();
}

void DefenseModeUi::ConfirmMatchEx() {
    // Nothing is closed here: the controller calls StopSearchAndConfirmation, and does so only
    // while an offer is open.
    if (DefenseClientController* controller = Controller()) controller->DeclineCurrentOffer();
}

void DefenseModeUi::ConfirmMatchEx_1() {
    ShowInformation(NoticeText::Of("defense.match_cancelled"));
    // Closes the local view and sends nothing to the server, unlike ConfirmMatchEx.
    StopSearchAndConfirmation();
}

void DefenseModeUi::RpcInformationTimeDelay() {
    ShowInformation(NoticeText::Of("defense.cancelled_timeout"));
    StopSearchAndConfirmation();
}

// The match

void DefenseModeUi::ShowWavePanel(bool shown) {
    SetShown(panelDefansModInformationTimer, shown);
}

void DefenseModeUi::SetForfeitOrSkipButtonShown(bool shown) {
    if (Label* label = forfeitOrSkipButtonLabel.Get()) {
        // The label's parent is the button, so the whole control disappears and not just its
        // caption.
        if (Object* button = label->Owner().Parent()) button->SetActive(shown);
    }
}

void DefenseModeUi::SetSkipAvailable(bool available) {
    // The flag and the caption are changed together, because DefenseForfeitOrSkip picks its action
    // by the flag: a caption set elsewhere could say skip while the press forfeits.
    _skipAvailable = available;
    if (Label* label = forfeitOrSkipButtonLabel.Get()) {
        LocalizedText::Bind(*label, available ? "defense.skip_button_label" : "defense.forfeit_button_label");
    }
}

void DefenseModeUi::OnDefenseStarted(const DefenseMatchStartedMsg& started) {
    StopSearch();
    StopConfirmMatch();
    if (PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get()) {
        registry->StopDefenseSpectator();
        // The local count falls when a match begins, not when it is requested, so a search that is
        // cancelled or an offer that is declined takes no ticket here.
        registry->ConsumeDefenseParticipationTicketLocal();
    }
    // The questions stay open after a yes, so the match start is the point where they and the
    // window behind them are put away.
    for (const Ref<Object>* panel : {&panelOborona, &panelOboronaPoisk, &panelConfirmMatch}) SetShown(*panel, false);
    PodtvergdenieGameSoloEx();
    PodtvergdenieGamePoiskEx();
    ShowWavePanel(true);
    SetForfeitOrSkipButtonShown(true);
    ShowText(textWaveInfo,
             [floor = started.floor, maxWaves = started.maxWaves] { return FormatFloorWaveText(floor, 0, maxWaves); });
    ShowText(textTimeRemaining,
             [seconds = CeilSeconds(started.startCountdownSec)] { return L::T("defense.until_start", seconds); });
    // The wait before the first wave can be skipped; with no countdown the button means forfeit
    // from the beginning.
    SetSkipAvailable(started.startCountdownSec > 0);
}

void DefenseModeUi::OnDefenseWaveState(const DefenseWaveStateMsg& wave) {
    // Shown again with each state, so a match that survives a reconnect gets back the panel that
    // ResetAfterDisconnect hid.
    ShowWavePanel(true);
    SetForfeitOrSkipButtonShown(true);
    ShowText(textWaveInfo, [floor = wave.floor, current = wave.currentWave, maxWaves = wave.maxWaves] {
        return FormatFloorWaveText(floor, current, maxWaves);
    });
    // The wait between waves can be skipped only once no enemy is left. With 8 seconds to the next
    // wave and 3 enemies alive, the countdown is shown but the button still forfeits.
    SetSkipAvailable(wave.timeToStart > 0 || (wave.timeToNextWave > 0 && wave.aliveEnemies < 1));
    // The time to the start goes before the time to the next wave, should both be set; with
    // neither, a wave is being fought and there is nothing to count down.
    if (wave.timeToStart > 0) {
        ShowText(textTimeRemaining,
                 [seconds = CeilSeconds(wave.timeToStart)] { return L::T("defense.until_start", seconds); });
    } else if (wave.timeToNextWave > 0) {
        ShowText(textTimeRemaining,
                 [seconds = CeilSeconds(wave.timeToNextWave)] { return L::T("defense.until_next_wave", seconds); });
    } else {
        ShowText(textTimeRemaining, [] { return L::T("defense.repel_current_wave"); });
    }
}

void DefenseModeUi::OnDefenseEnded(const DefenseMatchEndedMsg& ended) {
    StopSearch();
    StopConfirmMatch();
    if (PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get()) {
        // Watching another player must end with the match, even if no message about the end of
        // spectating arrives.
        registry->StopDefenseSpectator();
        if (ended.unlockedFloor > 0) registry->SetDefenseUnlockedFloor(ended.unlockedFloor);
    }
    ShowWavePanel(false);
    // Repeated here because StopConfirmMatch leaves the panel alone when its clock is not running.
    SetShown(panelConfirmMatch, false);
    SetShown(panelOboronaPoisk, false);
    SetSkipAvailable(false);
}

void DefenseModeUi::ResetAfterDisconnect() {
    StopSearch();
    StopConfirmMatch();
    ShowWavePanel(false);
    SetShown(panelConfirmMatch, false);
    SetShown(panelOboronaPoisk, false);
    // Returns the button to forfeit, so a skip offered before the loss is not carried into the
    // next match.
    SetSkipAvailable(false);
}

void DefenseModeUi::DefenseForfeitOrSkip() {
    DefenseClientController* controller = DefenseClientController::Instance.Get();
    if (!controller) return;
    // One button serves both actions. The flag comes from the latest start or wave state, so the
    // press does what the caption last said.
    if (_skipAvailable) {
        controller->SkipWait();
    } else {
        controller->ForfeitMatch();
    }
}

// The spectator

void DefenseModeUi::ShowSpectatorPanel(bool shown) {
    SetShown(panelNabliudatel, shown);
}

void DefenseModeUi::SetSpectatorTimer(float timeLeft) {
    // Rounded up like the match's countdowns: 4.2 seconds read as 5.
    ShowText(spectatorTimerText, [seconds = CeilSeconds(timeLeft)] { return L::T("defense.respawn_in", seconds); });
}

void DefenseModeUi::SpectatorNextPlayer() {
    if (PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get()) {
        registry->SwitchToNextDefenseSpectatorTarget();
    }
}

void DefenseModeUi::SpectatorPrevPlayer() {
    if (PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get()) {
        registry->SwitchToPrevDefenseSpectatorTarget();
    }
}

// A radio station's defense

void DefenseModeUi::ShowRadioDefense(const RadioStationState& station) {
    // Uses the match's own wave panel and its two labels, so the texts written below replace
    // whatever stood there.
    ShowWavePanel(true);
    // The station's lines speak the player's language, as the match's do.
    const int wave = station.wave;
    const int maxWaves = station.maxWaves;
    const int wavesLeft = station.wavesRemaining;
    const int32_t enemies = station.enemiesAlive;
    const int32_t nextIn = station.nextWaveSeconds;
    ShowText(textWaveInfo, [wave, maxWaves] { return L::T("defense.radio_wave", wave, maxWaves); });
    ShowText(textTimeRemaining, [enemies, nextIn, wavesLeft] {
        // Below 1 second to the next wave, the line gives the enemies alive; otherwise it gives
        // the seconds and the waves still to come. With 12 seconds and 3 waves left it is the
        // second form.
        return nextIn < 1 ? L::T("defense.radio_fight", enemies) : L::T("defense.radio_next", nextIn, wavesLeft);
    });
    // The button's actions are sent for a defense match, so it has no place in a station's
    // defense. HideRadioDefense brings it back.
    SetForfeitOrSkipButtonShown(false);
}

void DefenseModeUi::HideRadioDefense() {
    // The match owns the wave panel while it runs.
    if (DefenseClientController::IsDefenseActive()) return;
    ShowWavePanel(false);
    // Undoes what ShowRadioDefense did to the button. The panel around it is hidden by now, so it
    // does not appear until the panel is next shown.
    SetForfeitOrSkipButtonShown(true);
}

}  // namespace cinder
