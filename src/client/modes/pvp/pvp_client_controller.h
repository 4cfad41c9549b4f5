#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "base/ref.h"
#include "client/modes/loading/pending_mode_loading.h"
#include "client/shell/kit/countdown.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/modes/pvp.h"

namespace cinder {

class Label;
class Scene;

/// The client side of ranked matches: it queues the player in one of three queue modes, shows the search with its
/// clock, the offer with its countdown, the running score and the result, and keeps the two sides of the running
/// match. The server decides everything; this mirrors it. Its panels are parts of the location's interface.
class PvpClientController final : public Component {
public:
    static void Describe(TypeBuilder<PvpClientController>& type);
    /// The first controller keeps it; a later one destroys its own object.
    static inline Ref<PvpClientController> Instance;

    /// The arena's scene.
    static constexpr int32_t kArenaSceneId = 18;
    static constexpr double PendingModeLoadingTimeoutSeconds = PendingModeLoading::kTimeoutSeconds;

    bool IsSearching() const { return _isSearching; }
    bool IsInMatch() const { return _isInMatch; }
    int32_t CurrentMatchId = 0;
    /// The opponent's connection id, from the match found.
    int32_t OpponentId = 0;
    int32_t KillsToWin = 0;

    /// True for everybody outside a match; within one, only for the other side.
    bool IsEnemyPlayerId(int32_t connId) const;
    bool IsOfferShown() const;
    bool IsResultShown() const;

    // The server's messages.
    void OnQueueStatus(const PvpQueueStatusMsg& status);
    void OnMatchOffer(const PvpMatchOfferMsg& offer);
    void OnMatchFound(const PvpMatchFoundMsg& match);
    void OnScoreDelta(const PvpScoreDeltaMsg& score);
    void OnMatchEnded(const PvpMatchEndedMsg& ended);
    void OnRespawn(const PvpRespawnMsg& respawn);

    // The buttons.
    void UI_FindMatch_1v1();
    void UI_FindMatch_3v3();
    void UI_FindMatch_Group();
    void PlayGroup();
    void UI_CancelFindMatch();
    void UI_AcceptMatch();
    void UI_DeclineMatch();
    void UI_ForfeitAndExitMatch();
    void UI_DisconnectFromServer();
    void UI_CloseMatchResult();

    void StartSearch(PvpQueueMode mode);

    void ShowSearchingUI(bool on);
    void ShowOfferUI(bool on);
    void ShowInMatchUI(bool on);
    void ShowResultUI(bool on);
    void SetStatus(const std::string& text);

    /// "1x1", "3x3", or the group size's label.
    static std::string GetModeLabel(PvpQueueMode mode, int32_t teamSize);
    /// "mm:ss" of whole seconds.
    static std::string FormatTime(float sec);

    Ref<Object> findPanel;
    Ref<Object> inMatchPanel;
    Ref<Object> offerPanel;
    Ref<Object> resultPanel;
    Ref<Label> statusText;
    Ref<Label> scoreText;
    Ref<Label> searchTimeText;
    Ref<Label> searchCountText;
    Ref<Label> offerTitleText;
    Ref<Label> offerOpponentText;
    Ref<Label> offerCountdownText;
    Ref<Label> offerStateText;
    Ref<Label> resultTitleText;
    Ref<Label> resultScoreText;
    Ref<Label> resultReasonText;

private:
    void OnCreate() override;
    void OnFrame() override;

    void OnSceneLoaded(const Ref<Scene>& scene);
    void ClearOfferState();
    /// Declines the offer shown, and says `status`, a text key.
    void DeclineOffer(std::string_view status);
    void ResetLocalState(const std::string& status);
    void WriteScoreLine();
    /// The status line, said again in a new language; the log's without one.
    void Status(std::function<std::string()> make);
    void SetHudModeButtonsHidden(bool hidden);
    void ForceArenaIfNeeded(int32_t arenaSceneId);

    bool _isSearching = false;
    bool _isInMatch = false;
    int32_t _aId = 0;
    int32_t _bId = 0;
    int32_t _aScore = 0;
    int32_t _bScore = 0;
    std::string _aName;
    std::string _bName;
    float _searchSec = 0;
    int32_t _currentOfferId = 0;
    float _offerRemaining = 0;
    /// Until the offer runs out, by the real clock, as the server's runs.
    Countdown _offerCountdown;
    bool _offerActive = false;
    bool _acceptedByMe = false;
    PvpQueueMode _currentQueueMode = PvpQueueMode::Duel1v1;
    int32_t _currentTeamSize = 1;
    /// 1 for side A, 2 for side B.
    uint8_t _myTeamIndex = 0;
    PendingModeLoading _pendingModeLoadingCoroutine;
    std::set<int32_t> _allies;
    std::set<int32_t> _enemies;
};

}  // namespace cinder
