#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/shell/hud/frame_rate_meter.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;
class TcpGameClient;
struct LocalCharacter;

/// The network information labels: ping, frames a second, the versions, the server's channel, the player's place, the
/// clocks' difference, the connection and its losses. The ping is pushed; the rest is read twice a second.
class PingUI final : public Component {
public:
    static inline Ref<PingUI> Instance;

    static void Describe(TypeBuilder<PingUI>& type);

    /// The round trip, which the label reads "Пинг: 42 мс" in the player's language.
    void SetPing(int64_t milliseconds);
    void ShowWarning(std::string_view message);
    void HideWarning();
    /// Writes `value` unless the label is missing or already shows it.
    static void SetText(Label* label, std::string& cache, std::string_view value);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    void Refresh();
    /// The lines of what the character's server tells: its channel, the versions, his place and the clocks' difference.
    void ShowCharacterLines(const LocalCharacter* character);
    /// Whether the game is connected, with its losses, in the colours that tell how well it goes.
    void ShowConnection(const TcpGameClient* client);

    Ref<Label> pingText;
    Ref<Object> warningPanel;
    Ref<Label> warningText;
    Ref<Label> coordsText;
    Ref<Label> timeDiffText;
    Ref<Label> packetLossText;
    Ref<Label> connectionStatusText;
    Ref<Label> fpsText;
    Ref<Label> serverVersionText;
    Ref<Label> clientVersionText;
    Ref<Label> channelText;

    float _infoRefreshTimer = 0;
    // The frame rate is told over half a second.
    FrameRateMeter _frameRate{0.5f};
    int _fpsValue = 0;
    std::string _cFps, _cVs, _cVg, _cCoords, _cTime, _cLoss, _cStatus, _cChannel;
    int _cStatusColor = -1;
    int _cLossColor = -1;
};

}  // namespace cinder
