#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class Label;
class NoticeText;

/// The two panels after a fight: the death panel (what was lost, who killed the player, and a countdown after which
/// the respawn button asks the server for a respawn) and the result of a defense match with its reward.
class DeathUi final : public Component {
public:
    static inline Ref<DeathUi> Instance;
    /// The cause the server names for drowning.
    static constexpr std::string_view DrownedCause = "Утонул";

    static void Describe(TypeBuilder<DeathUi>& type);

    /// Shown unless the player is in a PvP match. `lostItems` makes the list of the items lost in the player's
    /// language, and is null when none were lost; `itemsReasonKey` is the key of what befell his items.
    void deatch_paneL(int32_t exp, std::string_view name, std::function<std::string()> lostItems,
                      std::string_view itemsReasonKey);
    /// Asks for the respawn once the countdown has ended; the panel stays while the request cannot be sent.
    void ConfirmRespawn();
    void deatch_panel_ex() { ConfirmRespawn(); }
    void HideDeathPanel();
    /// Whether the death panel stands, from the death until the respawn goes out.
    static bool IsShown();
    /// The experience that the standing death panel says was lost; none while it does not stand.
    static std::optional<int32_t> ShownLoss();

    void DeatchPanelOborona(int32_t damageDealt, int32_t damageReceived, int32_t currentWave, int32_t reward);
    /// The server doubled the reward that the panel shows.
    void ShowDoubleRewardConfirmed();
    /// Writes the reward line, made again at each change of language.
    void SetDefenseRewardText(const NoticeText& text);
    void DeatchPanelOboronaEx();

    /// The reward of a defense match that the server left to the client: half of the damage taken, a third of the
    /// damage dealt and 350 a wave, never below 0.
    static int32_t DefenseReward(int32_t damageDealt, int32_t damageReceived, int32_t currentWave, int32_t reward);

    Ref<Object> panelDeatch;
    /// The death panel's sheet, which gives way while a defense's result stands over the panel.
    Ref<Object> deathSheet;
    Ref<Label> textDeatcEx;
    Ref<Label> textDeatcName;
    Ref<Label> textDeatcItems;
    Ref<Object> panelDeatchItems;
    Ref<Label> textDeatchItemsReason;
    Ref<Label> textRespawnTimer;
    Ref<Button> buttonRespawn;
    /// Values below 2 count as 1.
    int32_t respawnDelaySeconds = 5;

    Ref<Object> panelDeatchOborona;
    Ref<Label> textDeatcOborona;
    Ref<Label> textStatisticaOborona;
    Ref<Label> textNagradaOborona;
    /// The reward shown, 0 while the panel is closed.
    int32_t nagradaOborona = 0;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    void ShowRespawnButton(bool shown);
    /// Whether a respawn has been asked for on this connection and the player has not been seen alive since.
    bool AwaitsRespawn();

    bool _respawnReady = false;
    bool _countdownActive = false;
    double _respawnDeadline = 0;
    int32_t _shownLoss = 0;
    bool _respawnAsked = false;
};

}  // namespace cinder
