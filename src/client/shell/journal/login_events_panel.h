#pragma once

#include <cstdint>
#include <vector>

#include "base/color.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class CountBadge;
class Image;
class Label;
class Sprite;
class Toggle;
struct TodaysEvents;

/// Lists what the player can do today, with a button to each. It opens by itself once in a run of the game.
class LoginEventsPanel final : public Component {
public:
    static inline Ref<LoginEventsPanel> Instance;

    static void Describe(TypeBuilder<LoginEventsPanel>& type);

    /// Whether the player has switched the automatic opening off.
    static bool HideOnLogin();
    void SetHideOnLogin(bool hide);

    void Open();
    void Hide();
    void RefreshBadge();

    /// For when the mission list arrives. The panel opens at once, or as soon as the daily reward is known too.
    void ShowIfNeeded();
    void OnDailyRewardCacheReady();
    void OnDailyRewardClaimed();
    void OnWorldBossStatusChanged();

private:
    struct WorldBossIconEntry {
        static void Fields(auto& field, auto& self) {
            field("kind", self.kind);
            field("icon", self.icon);
            field("color", self.color);
        }

        int32_t kind = 0;  ///< As the server reports it.
        Asset<Sprite> icon;
        Color color = colors::kWhite;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    bool MayOpenByItself() const;
    /// Whether the player fights in a match or a dungeon, or sees how his match ended, over which the panel does not
    /// open by itself.
    static bool IsInAFight();
    void OpenByItself();
    void Fill();
    void FillReward(const TodaysEvents& events);
    void FillWorldBoss(const TodaysEvents& events);
    void RefreshWorldBoss();

    // The buttons.
    void GoToDailyMissions();
    void GoToWeeklyMissions();
    void ClaimDailyReward();
    void GoToCapture();
    void JoinClan();
    void OpenDefense();

    Ref<Object> _panel;
    Ref<Object> _hudButton;
    Ref<CountBadge> _badgeObject;  // With its count label.
    Ref<Label> _dailyMissionsText;
    Ref<Object> _btnGoToDailyMissions;
    Ref<Label> _weeklyMissionsText;
    Ref<Object> _btnGoToWeeklyMissions;
    Ref<Label> _dailyRewardText;
    Ref<Object> _btnClaimDailyReward;
    Ref<Label> _clanWarStatusText;
    Ref<Object> _btnGoToCapture;
    Ref<Object> _btnJoinClan;
    Ref<Label> _defenseAttemptsText;
    Ref<Object> _btnOpenDefense;
    Ref<Label> _worldBossText;
    Ref<Object> _worldBossBlock;
    Ref<Image> _worldBossIcon;
    Ref<Toggle> _hideOnLoginToggle;
    std::vector<WorldBossIconEntry> _worldBossIcons;
    double _worldBossNextTick = 0;
};

}  // namespace cinder
