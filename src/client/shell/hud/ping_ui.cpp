/*
 * Fills the connection readout: frame rate, versions, channel, position, clock difference, link
 * state and packet loss. OnFrame counts frames and calls Refresh once per period, and a language
 * change calls it too. Refresh takes the local character and the TCP client afresh, either of
 * which may be absent, and passes them to the two Show methods. These write through SetText, which
 * skips a label whose text has not changed. The ping and the warning stand outside this cycle and
 * change only when SetPing, ShowWarning or HideWarning is called.
 */
#include "client/shell/hud/ping_ui.h"

#include <cmath>

#include <fmt/format.h>

#include "client/net/tcp_game_client.h"
#include "client/outlets/local_character_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/platform/platform.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr float kRefreshPeriod = 0.5f;
// A loss above this many percent is shown as a danger.
constexpr int32_t kBadLossPercent = 19;

}  // namespace

void PingUI::Describe(TypeBuilder<PingUI>& type) {
    type.Field("pingText", &PingUI::pingText);
    type.Field("warningPanel", &PingUI::warningPanel);
    type.Field("warningText", &PingUI::warningText);
    type.Field("coordsText", &PingUI::coordsText);
    type.Field("timeDiffText", &PingUI::timeDiffText);
    type.Field("packetLossText", &PingUI::packetLossText);
    type.Field("connectionStatusText", &PingUI::connectionStatusText);
    type.Field("fpsText", &PingUI::fpsText);
    type.Field("serverVersionText", &PingUI::serverVersionText);
    type.Field("clientVersionText", &PingUI::clientVersionText);
    type.Field("channelText", &PingUI::channelText);
    type.Method("HideWarning", &PingUI::HideWarning);
}

void PingUI::OnCreate() {
    ClaimInstance(Instance, *this);
}

void PingUI::OnEnable() {
    // The labels of ours are written again at once in a new language, not at the next refresh.
    Listen(LocalizationManager::OnLanguageChanged(), &PingUI::Refresh);
}

void PingUI::SetPing(int64_t milliseconds) {
    if (pingText) LocalizedText::Bind(*pingText, "ping.label").SetArgs(milliseconds);
}

void PingUI::ShowWarning(std::string_view message) {
    if (warningText) warningText->SetText(message);
    // The panel comes up even where no warning label is set, and nothing here takes it down on a
    // timer.
    SetShown(warningPanel, true);
}

void PingUI::HideWarning() {
    SetShown(warningPanel, false);
}

// The cache holds the last text written here, so a label written elsewhere keeps that other text
// until the value changes. A missing label leaves its cache untouched.
void PingUI::SetText(Label* label, std::string& cache, std::string_view value) {
    if (!label || cache == value) return;
    cache = value;
    label->SetText(value);
}

void PingUI::OnFrame() {
    // Counting comes before the early return because it needs every frame, not just those that
    // refresh. Unscaled time keeps the rate true when game time is slowed or paused.
    if (const std::optional<int> rate = _frameRate.Count(Time::UnscaledDelta())) _fpsValue = *rate;
    _infoRefreshTimer -= Time::UnscaledDelta();
    if (_infoRefreshTimer > 0) return;
    // The overshoot is dropped: with 0.1 s left, a frame of 0.3 s refreshes once and the next wait
    // is again a full 0.5 s.
    _infoRefreshTimer = kRefreshPeriod;
    Refresh();
}

void PingUI::Refresh() {
    const std::optional<LocalCharacter> character = Service<LocalCharacterOutlet>().Character();
    SetText(fpsText.Get(), _cFps, fmt::format("FPS: {}", _fpsValue));
    ShowCharacterLines(character ? &*character : nullptr);
    ShowConnection(TcpGameClient::Connected());
}

void PingUI::ShowCharacterLines(const LocalCharacter* character) {
    // A server that gives no level band lets in all levels.
    const std::string band =
        character && !character->channelRange.empty() ? character->channelRange : L::T("ping.channel_all");
    const std::string channel = L::T("ping.channel_label", band);
    std::string serverVersion = fmt::format("Vs: {}", character ? character->serverVersion : 0);
    // Without a label of its own, the channel is joined to the server version with a bar, so it
    // still shows.
    if (channelText) {
        SetText(channelText.Get(), _cChannel, channel);
    } else {
        serverVersion += " | " + channel;
    }
    SetText(serverVersionText.Get(), _cVs, serverVersion);
    SetText(clientVersionText.Get(), _cVg, "Vg: " + Service<Platform>().applicationVersion);

    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // With no local input or character the label is not written, so the last position stays.
    if (const PlayerInputClient* input = registry ? registry->LocalInput() : nullptr; input && character) {
        const Vec3 position = input->Owner().Position();
        SetText(coordsText.Get(), _cCoords, fmt::format("GPS:X{:.0f} Y{:.0f}", position.x, position.y));
    }
    const bool clockKnown = character && !character->serverClockDifference.empty();
    SetText(timeDiffText.Get(), _cTime,
            L::T("ping.time_diff_label", clockKnown ? character->serverClockDifference : std::string("—")));
}

void PingUI::ShowConnection(const TcpGameClient* client) {
    const bool connected = client != nullptr;
    SetText(connectionStatusText.Get(), _cStatus, L::T(connected ? "ping.connected" : "ping.disconnected"));
    // The colour is kept apart from the text, as 1 for connected and 0 for not, so the theme is
    // asked only when the state flips.
    if (connectionStatusText && _cStatusColor != (connected ? 1 : 0)) {
        _cStatusColor = connected ? 1 : 0;
        UIThemeCatalog::SetColor(*connectionStatusText,
                                 connected ? UIThemeColor::SuccessText : UIThemeColor::DangerText);
    }

    if (!packetLossText) return;
    // The 0 used without a client is never shown, as the text below then says that the loss is
    // unknown.
    const int32_t loss = client ? client->PacketLossPercent() : 0;
    SetText(packetLossText.Get(), _cLoss,
            connected ? L::T("ping.packet_loss", loss) : L::T("ping.packet_loss_unknown"));
    // The limit itself still passes: 19 percent keeps the plain colour and 20 turns to danger. A
    // lost connection also goes back to plain.
    const bool bad = connected && loss > kBadLossPercent;
    if (_cLossColor != (bad ? 1 : 0)) {
        _cLossColor = bad ? 1 : 0;
        UIThemeCatalog::SetColor(*packetLossText, bad ? UIThemeColor::DangerText : UIThemeColor::Text);
    }
}

}  // namespace cinder
