#pragma once

#include <cstdint>

#include "base/ref.h"
#include "client/modes/loading/pending_mode_loading.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/modes/defense_capture.h"

namespace cinder {

class TcpGameClient;

/// The client half of the defense mode: the player, alone, with the group or in the home shelter, holds an objective
/// against waves on a numbered floor, or is matched with others through a queue. It sends the starts and the queue's,
/// offer's, skip and forfeit requests, mirrors the server's match, and drives the defense window, the spectator mode
/// of the player registry and the death screen's defense result. It lives on the client root.
class DefenseClientController final : public Component {
public:
    static inline Ref<DefenseClientController> Instance;

    static constexpr double PendingModeLoadingTimeoutSeconds = PendingModeLoading::kTimeoutSeconds;

    /// Whether a defense match runs for this player.
    static bool IsDefenseActive() { return _isDefenseActive; }

    void PlaySolo(int32_t floor);
    void PlayGroup();
    void PlayHome();
    /// Enters the queue; false, with the reason logged, when nothing could be sent.
    bool PlayFind();
    void CancelFind();
    void AcceptCurrentOffer();
    void DeclineCurrentOffer();
    void ForfeitMatch();
    void SkipWait();

    // The server's messages.
    void OnDefenseQueueStatus(const DefenseQueueStatusMsg& status);
    void OnDefenseMatchOffer(const DefenseMatchOfferMsg& offer);
    void OnDefenseMatchConfirmStatus(const DefenseMatchConfirmStatusMsg& status);
    void OnDefenseMatchStarted(const DefenseMatchStartedMsg& started);
    void OnDefenseWaveState(const DefenseWaveStateMsg& wave);
    void OnDefenseMatchEnded(const DefenseMatchEndedMsg& ended);
    void OnDefenseSpectatorStarted(const DefenseSpectatorStartedMsg& started);
    void OnDefenseSpectatorEnded(const DefenseSpectatorEndedMsg& ended);
    void OnConnectionLost();

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void TrySubscribe();
    static void SetDefenseActive(bool active);

    static inline bool _isDefenseActive = false;
    /// The connection whose events the handlers hear; they end with it.
    Ref<TcpGameClient> _subscribed;
    int32_t _currentOfferId = 0;
    /// An end with a reward or with damage arrived since the last start.
    bool _receivedMeaningfulDefenseEnd = false;
    PendingModeLoading _pendingModeLoading;
    /// The connection was lost while a defense ran; the next wave state says that the match goes on.
    bool _lostWhileActive = false;
};

}  // namespace cinder
