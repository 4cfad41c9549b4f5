#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/ref.h"
#include "client/outlets/notice_text.h"
#include "engine/scene/component.h"

namespace cinder {

class BattlePassRowUI;
class Button;
class Image;
class Label;
class Slider;
struct BattlePassClaimResultMessage;
struct BattlePassLevelDef;
struct BattlePassPurchaseResultMessage;
struct BattlePassSnapshotMessage;
struct BattlePassXpUpdateMessage;

/// The battle pass of the month: a row for each level with its free and premium rewards to claim, the season's
/// header, time left and overall progress, and the purchase of the premium pass. The server owns all of it.
class BattlePassUI final : public Component {
public:
    static constexpr float SeasonEndedRefreshSeconds = 5;
    static constexpr int32_t kLevels = 60;
    /// The price that the purchase button names; the server charges it.
    static constexpr int32_t kPremiumPrice = 500;

    static inline Ref<BattlePassUI> Instance;

    static void Describe(TypeBuilder<BattlePassUI>& type);

    void Open();
    void Toggle();
    void Close();
    bool IsShown() const;
    void RequestSnapshot();
    void Claim(int32_t level, bool premium);
    void Purchase();

    void OnSnapshot(const BattlePassSnapshotMessage& snapshot);
    void OnXpUpdate(const BattlePassXpUpdateMessage& update);
    void OnClaimResult(const BattlePassClaimResultMessage& result);
    void OnPurchaseResult(const BattlePassPurchaseResultMessage& result);

    int32_t SeasonId() const { return _seasonId; }
    bool HasPremium() const { return _hasPremium; }
    int32_t NextGiftLevel() const { return _nextGiftLevel; }
    /// The levels that the rows show.
    std::vector<BattlePassLevelDef> VisibleLevels() const;

    Ref<Object> panel;
    Ref<Object> listContainer;
    Ref<Object> rowPrefab;
    Ref<Label> seasonHeaderText;
    Ref<Label> seasonTimerText;
    Ref<Slider> overallProgressBar;
    Ref<Image> overallProgressFill;
    Ref<Label> overallProgressText;
    Ref<Object> purchasePanel;
    Ref<Button> purchaseButton;
    Ref<Label> purchaseButtonText;
    Ref<Label> purchaseStatusText;
    Ref<Label> statusText;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnFrame() override;

    bool IsDecember() const;
    void Rebuild();
    void UpdateSeasonHeader();
    std::string BuildHeaderText() const;
    void UpdateSeasonTimer();
    void UpdateOverallProgress();
    void RefreshPurchaseUi();
    void RefreshDecemberBanner();
    void SetStatus(NoticeText text);
    void SetPurchaseStatus(NoticeText text);
    void SayStatusAgain();

    int32_t _seasonId = 0;
    int32_t _seasonMonth = 0;
    int32_t _nextGiftLevel = 0;
    int32_t _xp = 0;
    int32_t _level = 0;
    bool _hasPremium = false;
    std::set<int32_t> _claimedFree;
    std::set<int32_t> _claimedPremium;
    bool _hasData = false;
    double _secondsRemaining = 0;
    bool _hasSeasonTimer = false;
    float _refreshCooldown = 0;

    std::vector<Ref<BattlePassRowUI>> _rowInstances;
    Ref<Object> _rowsPrefab;
    Ref<Object> _rowsContainer;
    Ref<Object> _decemberBanner;
    std::function<void(int32_t level, bool premium)> _claimCallback;
    NoticeText _status;
    NoticeText _purchaseStatus;

    // What the timer last drew, so that it draws again only when its shown figure changes.
    bool _timerPresentationValid = false;
    int64_t _timerDisplayBucket = 0;
    bool _timerHadData = false;
    bool _timerHadSeason = false;
    bool _timerWasPositive = false;
    int32_t _timerSeason = 0;
    int32_t _timerLevel = 0;
    std::string _timerLanguage;
    const Label* _timerLabel = nullptr;
    const Label* _timerHeader = nullptr;
};

}  // namespace cinder
