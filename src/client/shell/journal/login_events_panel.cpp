#include "client/shell/journal/login_events_panel.h"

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

constexpr std::string_view kHideOnLoginKey = "settings_hideLoginEvents";
constexpr double kWorldBossTick = 1;

/// Outlives scenes and logins.
struct AutomaticOpening {
    bool hasHappened = false;
    bool awaitsDailyReward = false;
};

void OpenJournalOn(JournalTab tab) {
    if (!JournalUI::Instance) return;
    JournalUI::Instance->ButtonJournalEn();
    JournalUI::Instance->OpenTab(tab);
}

}  // namespace

void LoginEventsPanel::Describe(TypeBuilder<LoginEventsPanel>& type) {
    type.Field("panel", &LoginEventsPanel::_panel);
    type.Field("hudButton", &LoginEventsPanel::_hudButton);
    type.Field("badge", &LoginEventsPanel::_badge);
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
    if (ClaimInstance(Instance, *this))
        LocalizationManager::OnLanguageChanged().Subscribe(*this, &LoginEventsPanel::Fill);
}

void LoginEventsPanel::OnStart() {
    // Without missions the panel has nothing to say.
    if (_hudButton && !Service<MissionsOutlet>().CountAvailableMissions()) _hudButton->SetActive(false);
}

void LoginEventsPanel::OnFrame() {
    if (Time::UnscaledNow() >= _worldBossNextTick) RefreshWorldBoss();
}

// Opening and closing

bool LoginEventsPanel::HideOnLogin() {
    return Service<Preferences>().GetBool(kHideOnLoginKey);
}

void LoginEventsPanel::SetHideOnLogin(bool hide) {
    Service<Preferences>().SetBool(kHideOnLoginKey, hide);
    if (hide) Service<AutomaticOpening>().awaitsDailyReward = false;
}

void LoginEventsPanel::Open() {
    _hideOnLoginToggle->SetOnSilently(HideOnLogin());
    Fill();
    _panel->SetActive(true);
}

void LoginEventsPanel::Hide() {
    _panel->SetActive(false);
}

void LoginEventsPanel::ShowIfNeeded() {
    if (!MayOpenByItself()) return;

    if (const auto reward = Service<ProgressionOutlet>().DailyReward(); reward && reward->day == 0) {
        Service<AutomaticOpening>().awaitsDailyReward = true;
    } else {
        OpenByItself();
    }
}

void LoginEventsPanel::OnDailyRewardCacheReady() {
    RefreshBadge();
    if (Service<AutomaticOpening>().awaitsDailyReward && MayOpenByItself()) OpenByItself();
}

bool LoginEventsPanel::MayOpenByItself() const {
    if (Service<AutomaticOpening>().hasHappened || HideOnLogin() || !TodaysEvents::Gather()) return false;
    return Service<LocalCharacterOutlet>().Character()->hasFinishedFirstTutorial;
}

void LoginEventsPanel::OpenByItself() {
    Service<AutomaticOpening>() = {.hasHappened = true};
    Open();
}

// What it shows

void LoginEventsPanel::RefreshBadge() {
    if (_badge) _badge->SetCount(TodaysEvents::Gather().value_or(TodaysEvents()).Count());
}

void LoginEventsPanel::OnDailyRewardClaimed() {
    FillReward({.isRewardClaimable = false});
    RefreshBadge();
}

void LoginEventsPanel::OnWorldBossStatusChanged() {
    RefreshBadge();
    RefreshWorldBoss();
}

void LoginEventsPanel::Fill() {
    const auto events = TodaysEvents::Gather();
    if (!events) return;

    _panel->Part<Label>("Daily/Text").SetText(events->DailyMissionsLine());
    _panel->Part("Daily/Go").SetActive(events->dailyMissions > 0);
    _panel->Part<Label>("Weekly/Text").SetText(events->WeeklyMissionsLine());
    _panel->Part("Weekly/Go").SetActive(events->weeklyMissions > 0);
    _panel->Part<Label>("War/Text").SetText(events->WarLine());
    _panel->Part("War/Go").SetActive(events->isWarOn && events->isInClan);
    _panel->Part("War/JoinClan").SetActive(events->isWarOn && !events->isInClan);
    _panel->Part<Label>("Defense/Text").SetText(events->DefenseLine());
    _panel->Part("Defense/Go").SetActive(events->defenseTickets > 0);
    FillReward(*events);
    FillWorldBoss(*events);
}

void LoginEventsPanel::FillReward(const TodaysEvents& events) {
    _panel->Part<Label>("Reward/Text").SetText(events.RewardLine());
    _panel->Part("Reward/Go").SetActive(events.isRewardClaimable);
}

void LoginEventsPanel::RefreshWorldBoss() {
    if (!_panel->IsActiveSelf()) return;
    if (const auto events = TodaysEvents::Gather()) FillWorldBoss(*events);
}

void LoginEventsPanel::FillWorldBoss(const TodaysEvents& events) {
    _worldBossNextTick = Time::UnscaledNow() + kWorldBossTick;
    _panel->Part<Label>("WorldBoss/Text").SetText(events.WorldBossLine());
    if (!events.worldBoss) return;

    const auto found = std::ranges::find(_worldBossIcons, events.worldBoss->kind, &WorldBossIconEntry::kind);
    const WorldBossIconEntry entry =
        events.worldBoss->isAlive && found != _worldBossIcons.end() ? *found : WorldBossIconEntry();
    auto& portrait = _panel->Part<Image>("WorldBoss/Portrait");
    portrait.SetSprite(entry.icon);
    portrait.SetColor(entry.color);
    portrait.SetEnabled(entry.icon != nullptr);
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
