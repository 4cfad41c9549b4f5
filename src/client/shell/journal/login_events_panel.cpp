/*
 * Decides when the panel of the day's events opens, and words its rows from a new TodaysEvents
 * snapshot at each refresh. Automatic opening starts in ShowIfNeeded, which opens the panel or
 * leaves pendingShow for OnDailyRewardCacheReady; both ask MayOpenByItself first, while Open
 * itself skips those checks. Fill writes all the rows, and the smaller refreshes touch only the
 * badge, the reward or the world boss. While the panel is active, OnFrame renews the boss row
 * about once a second.
 */
#include "client/shell/journal/login_events_panel.h"

#include "client/outlets/death_screen_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/journal/todays_events.h"
#include "client/shell/kit/widgets/count_badge.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/assets/asset_field.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr std::string_view HideOnLoginKey = "settings_hideLoginEvents";
constexpr double kWorldBossTick = 1;

/// Outlives scenes and logins.
struct AutomaticOpening {
    // Set by OpenByItself alone: a panel opened through Open does not use up the one automatic
    // opening.
    bool shownThisSession = false;
    bool pendingShow = false;  ///< Until the daily reward is known.
};

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// The journal is opened before its tab is chosen, and OpenFirstTabIfNone is left out because the
// tab is already known. Without a journal nothing happens.
void OpenJournalOn(JournalTab tab) {
    if (!JournalUI::Instance) return;
    JournalUI::Instance->ButtonJournalEn();
    JournalUI::Instance->OpenTab(tab);
}

}  // namespace

void LoginEventsPanel::Describe(TypeBuilder<LoginEventsPanel>& type) {
    type.Field("panel", &LoginEventsPanel::_panel);
    type.Field("hudButton", &LoginEventsPanel::_hudButton);
    type.Field("badgeObject", &LoginEventsPanel::_badgeObject);
    type.Field("dailyMissionsText", &LoginEventsPanel::_dailyMissionsText);
    type.Field("btnGoToDailyMissions", &LoginEventsPanel::_btnGoToDailyMissions);
    type.Field("weeklyMissionsText", &LoginEventsPanel::_weeklyMissionsText);
    type.Field("btnGoToWeeklyMissions", &LoginEventsPanel::_btnGoToWeeklyMissions);
    type.Field("dailyRewardText", &LoginEventsPanel::_dailyRewardText);
    type.Field("btnClaimDailyReward", &LoginEventsPanel::_btnClaimDailyReward);
    type.Field("clanWarStatusText", &LoginEventsPanel::_clanWarStatusText);
    type.Field("btnGoToCapture", &LoginEventsPanel::_btnGoToCapture);
    type.Field("btnJoinClan", &LoginEventsPanel::_btnJoinClan);
    type.Field("defenseAttemptsText", &LoginEventsPanel::_defenseAttemptsText);
    type.Field("btnOpenDefense", &LoginEventsPanel::_btnOpenDefense);
    type.Field("worldBossText", &LoginEventsPanel::_worldBossText);
    type.Field("worldBossBlock", &LoginEventsPanel::_worldBossBlock);
    type.Field("worldBossIcon", &LoginEventsPanel::_worldBossIcon);
    type.Field("hideOnLoginToggle", &LoginEventsPanel::_hideOnLoginToggle);
    type.Field("worldBossIcons", &LoginEventsPanel::_worldBossIcons);
    type.Method("Open", &LoginEventsPanel::Open);
    type.Method("Hide", &LoginEventsPanel::Hide);
    type.Method("SetHideOnLogin", &LoginEventsPanel::SetHideOnLogin);
    type.Method("GoToDailyMissions", &LoginEventsPanel::GoToDailyMissions);
    type.Method("GoToWeeklyMissions", &LoginEventsPanel::GoToWeeklyMissions);
    type.Method("ClaimDailyReward", &LoginEventsPanel::ClaimDailyReward);
    type.Method("GoToCapture", &LoginEventsPanel::GoToCapture);
    type.Method("JoinClan", &LoginEventsPanel::JoinClan);
    type.Method("OpenDefense", &LoginEventsPanel::OpenDefense);
}

void LoginEventsPanel::OnCreate() {
    // Only the component that wins the claim listens for a change of language, which rewrites
    // every row in the new one.
    if (ClaimInstance(Instance, *this))
        LocalizationManager::OnLanguageChanged().Subscribe(*this, &LoginEventsPanel::Fill);
}

// The test is whether the counts exist at all, not whether they are zero: a player with no open
// missions keeps the button.
void LoginEventsPanel::OnStart() {
    // Without missions the panel has nothing to say.
    if (_hudButton && !Service<MissionsOutlet>().CountAvailableMissions()) _hudButton->SetActive(false);
}

void LoginEventsPanel::OnFrame() {
    // While the panel is hidden, RefreshWorldBoss returns before the next tick is moved, so this
    // condition stays true and the boss row is renewed in the first frame after the panel is
    // shown. Unscaled time keeps the tick independent of the game's time scale.
    if (Time::UnscaledNow() >= _worldBossNextTick) RefreshWorldBoss();
}

// Opening and closing

bool LoginEventsPanel::HideOnLogin() {
    return Service<Preferences>().GetBool(HideOnLoginKey);
}

void LoginEventsPanel::SetHideOnLogin(bool hide) {
    Service<Preferences>().SetBool(HideOnLoginKey, hide);
    // An opening that still waits for the daily reward is dropped too. Switching the setting back
    // does not bring it back; that takes another ShowIfNeeded.
    if (hide) Service<AutomaticOpening>().pendingShow = false;
}

void LoginEventsPanel::Open() {
    // Set silently, since this only shows the stored choice and is not a change by the player. The
    // rows are filled before the panel becomes active, so that old texts are not seen first.
    _hideOnLoginToggle->SetOnSilently(HideOnLogin());
    Fill();
    _panel->SetActive(true);
}

void LoginEventsPanel::Hide() {
    _panel->SetActive(false);
}

void LoginEventsPanel::ShowIfNeeded() {
    if (!MayOpenByItself()) return;

    // A cached reward with day 0 is one whose state is not known yet, so the opening waits. With
    // no cached reward at all the panel opens at once, and its reward row comes from the
    // character's record.
    if (const auto reward = Service<ProgressionOutlet>().DailyReward(); reward && reward->day == 0) {
        Service<AutomaticOpening>().pendingShow = true;
    } else {
        OpenByItself();
    }
}

void LoginEventsPanel::OnDailyRewardCacheReady() {
    RefreshBadge();
    // If opening is refused here, pendingShow stays set, and a later call can still open the
    // panel.
    if (Service<AutomaticOpening>().pendingShow && MayOpenByItself()) OpenByItself();
}

bool LoginEventsPanel::MayOpenByItself() const {
    // Gather has a value only if there is a character, so this check must stay ahead of the last
    // line, which dereferences Character() without a test of its own.
    if (Service<AutomaticOpening>().shownThisSession || HideOnLogin() || !TodaysEvents::Gather()) return false;
    if (IsInAFight() || Service<DeathScreenOutlet>().IsShown()) return false;
    return Service<LocalCharacterOutlet>().Character()->hasFinishedFirstTutorial;
}

bool LoginEventsPanel::IsInAFight() {
    // A match, or a dungeon's floor, is no moment to read of the day's events: the panel would cover the fight, or
    // the result of the match, with which the player comes back. It waits for the mission list that comes with the
    // next location, as it does while the death panel waits for the respawn.
    const ModesOutlet& modes = Service<ModesOutlet>();
    return modes.IsInPvpMatch() || modes.IsPvpResultShown() || modes.IsDefenseActive() || modes.IsCaptureModeActive() ||
           modes.IsInDungeon();
}

void LoginEventsPanel::OpenByItself() {
    // Replacing the whole struct also puts pendingShow back to false, so one assignment both
    // records the opening and ends the wait.
    Service<AutomaticOpening>() = {.shownThisSession = true};
    Open();
}

// What it shows

void LoginEventsPanel::RefreshBadge() {
    // Without data the default TodaysEvents counts 0, so the badge gets 0 instead of keeping an
    // old number.
    if (_badgeObject) _badgeObject->SetCount(TodaysEvents::Gather().value_or(TodaysEvents()).Count());
}

void LoginEventsPanel::OnDailyRewardClaimed() {
    // RewardLine reads the day only for a claimable reward, so the other defaults do not show. The
    // badge is counted from a new Gather, so the outlets must already know of the claim when this
    // is called.
    FillReward({.isRewardClaimable = false});
    RefreshBadge();
}

void LoginEventsPanel::OnWorldBossStatusChanged() {
    RefreshBadge();
    RefreshWorldBoss();
}

void LoginEventsPanel::Fill() {
    const auto events = TodaysEvents::Gather();
    // Without data every row keeps what it last showed.
    if (!events) return;

    SetText(_dailyMissionsText, events->DailyMissionsLine());
    SetShown(_btnGoToDailyMissions, events->dailyMissions > 0);
    SetText(_weeklyMissionsText, events->WeeklyMissionsLine());
    SetShown(_btnGoToWeeklyMissions, events->weeklyMissions > 0);
    SetText(_clanWarStatusText, events->WarLine());
    // At most one of the two war buttons shows: capture for a clan member, joining for a player
    // without a clan, and neither while there is no war.
    SetShown(_btnGoToCapture, events->isWarOn && events->isInClan);
    SetShown(_btnJoinClan, events->isWarOn && !events->isInClan);
    SetText(_defenseAttemptsText, events->DefenseLine());
    SetShown(_btnOpenDefense, events->defenseTickets > 0);
    FillReward(*events);
    SetShown(_worldBossBlock, true);
    FillWorldBoss(*events);
}

void LoginEventsPanel::FillReward(const TodaysEvents& events) {
    SetText(_dailyRewardText, events.RewardLine());
    SetShown(_btnClaimDailyReward, events.isRewardClaimable);
}

void LoginEventsPanel::RefreshWorldBoss() {
    if (!_panel->IsActiveSelf()) return;
    if (const auto events = TodaysEvents::Gather()) FillWorldBoss(*events);
}

void LoginEventsPanel::FillWorldBoss(const TodaysEvents& events) {
    // Counted from now and set on every fill, so a full Fill at 10.0 puts the next boss refresh at
    // 11.0.
    _worldBossNextTick = Time::UnscaledNow() + kWorldBossTick;
    SetText(_worldBossText, events.WorldBossLine());
    // For a boss not yet reported the text changes, but the icon stays as it was.
    if (!events.worldBoss || !_worldBossIcon) return;

    // A dead boss, or a kind missing from the list, gets the default entry, whose null icon
    // switches the image off. With entries for kinds 1 and 2, a living boss of kind 3 shows text
    // but no picture.
    const auto found = std::ranges::find(_worldBossIcons, events.worldBoss->kind, &WorldBossIconEntry::kind);
    const WorldBossIconEntry entry =
        events.worldBoss->isAlive && found != _worldBossIcons.end() ? *found : WorldBossIconEntry();
    _worldBossIcon->SetSprite(entry.icon);
    _worldBossIcon->SetColor(entry.color);
    _worldBossIcon->SetEnabled(entry.icon != nullptr);
}

// Where its buttons lead

void LoginEventsPanel::GoToDailyMissions() {
    Hide();
    Service<MissionsOutlet>().OpenDailyMissions();
}

void LoginEventsPanel::GoToWeeklyMissions() {
    Hide();
    Service<MissionsOutlet>().OpenWeeklyMissions();
}

// Claims nothing itself: the player does that on the Rewards tab, and OnDailyRewardClaimed then
// updates the row.
void LoginEventsPanel::ClaimDailyReward() {
    Hide();
    OpenJournalOn(JournalTab::Rewards);
}

void LoginEventsPanel::GoToCapture() {
    Hide();
    Service<ModesOutlet>().PlayCaptureMode();
}

void LoginEventsPanel::JoinClan() {
    Hide();
    OpenJournalOn(JournalTab::Clans);
}

void LoginEventsPanel::OpenDefense() {
    Hide();
    Service<ModesOutlet>().OpenDefensePanel();
}

}  // namespace cinder
