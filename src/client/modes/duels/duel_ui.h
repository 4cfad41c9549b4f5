#pragma once

#include <cstdint>
#include <string>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine_set.h"

namespace cinder {

class Button;
class Label;
class TcpGameClient;
struct DuelCountdownMsg;
struct DuelEndedMsg;
struct DuelInviteNotify;

/// The duels between two players in the open world: the invite panel with its countdown to answer, the server's
/// countdown before the fight, its result, the opponent, whom combat and health bars treat as an enemy until the duel
/// ends, and a short mark of a local loss, so that the death that follows costs nothing.
class DuelUI final : public Component {
public:
    static void Describe(TypeBuilder<DuelUI>& type);
    /// The newest one takes over.
    static inline Ref<DuelUI> Instance;

    static constexpr double DuelLossDeathWindow = 5;
    /// A number of the countdown stays at least this long.
    static constexpr float kLeastNumberSeconds = 1.5f;

    /// 0 while no duel runs.
    static int32_t DuelOpponentConnId() { return _duelOpponentConnId; }
    static bool IsDuelOpponent(int32_t connId);
    /// Whether the local player lost a duel within the last 5 s; answers so once.
    static bool ConsumeRecentLocalDuelLoss();
    /// Forgets the opponent and the loss, as a new session starts.
    static void ResetStatics();

    void AcceptDuel();
    void DeclineDuel();
    bool IsInviteShown() const;

    void OnInviteNotify(const DuelInviteNotify& invite);
    void OnCountdown(const DuelCountdownMsg& countdown);
    void OnDuelEnded(const DuelEndedMsg& ended);
    void OnDisconnected();

    Ref<Object> invitePanel;
    Ref<Label> challengerText;
    Ref<Button> btnAccept;
    Ref<Button> btnDecline;
    float inviteAcceptSeconds = 10;
    Ref<Label> countdownText;
    float countdownDisplaySeconds = 0.8f;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

    void TrySubscribe();
    void Answer(bool accepted);
    void BuildInviteText(int32_t secondsLeft);
    Routine InviteTimer();
    Routine HideCountdownAfter(double seconds);
    static void RefreshHealthBarsOf(int32_t connId);
    static void ClearOpponent();

    std::string _challengerName;
    int32_t _challengerPower = 0;
    RoutineHandle _inviteTimer;
    RoutineHandle _countdownHide;
    bool _subscribed = false;
    Ref<TcpGameClient> _subscribedClient;

    static inline int32_t _duelOpponentConnId = 0;
    /// Unscaled time of the last local loss; below 0 for none.
    static inline double _localDuelLossTime = -1;
};

}  // namespace cinder
