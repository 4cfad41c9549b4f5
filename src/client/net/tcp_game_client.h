#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/net/connection_settings.h"
#include "client/net/net_task.h"
#include "client/net/request_senders.h"
#include "client/net/server_events.h"
#include "engine/scene/component.h"

namespace cinder {

struct ClientParts;
class Scene;
struct ItemScriptblObjectsOnline;
struct LinkTraffic;

/// The client's one link to a game server, on the persistent client root. Its settings, events and requests are in
/// the three base classes; docs/networking.md tells how the rest is divided. Main thread only.
class TcpGameClient final : public Component, public ConnectionSettings, public ServerEvents, public RequestSenders {
public:
    using ItemAsset = std::shared_ptr<ItemScriptblObjectsOnline>;

    /// The template of the client root, which the start menu instantiates.
    static constexpr std::string_view kRootTemplate = "Prefabs/ClientRoot";

    static inline Ref<TcpGameClient> Instatnce;

    TcpGameClient();
    ~TcpGameClient() override;

    // The connection.

    /// Also true during demo playback.
    bool IsConnected() const;
    /// The client while it is connected, demo playback included; else null.
    static TcpGameClient* Connected();
    bool IsConnecting() const;
    /// Succeeds at once, and changes nothing, while connected or connecting.
    NetTask Connect(const std::string& host, int32_t targetPort, Seconds timeout);
    /// Closes so that the caller can connect elsewhere.
    void DisconnectForReconnect();
    /// Leaves the game: closes, returns to the start menu and destroys the client root.
    void Disconnect();
    bool IsShuttingDown() const;
    /// The server's reason for ending the last session, once; empty when it gave none.
    static std::string ConsumePendingDisconnectInfo();
    /// The address of a script of the web API on the servers in use; empty while there is no connection component.
    static std::string ScriptUrl(std::string_view script);

    void SendPacket(MessageId id, PayloadView payload = {}) override;
    /// Gives a message its effect, as if the server had sent it. Passes on what a decoder or a handler throws.
    void HandleMessage(MessageId id, PayloadView payload);

    void SendPing();
    /// -1 until the first answer.
    int64_t LastPingRttMs() const;
    int32_t PacketLossPercent() const;
    /// What has crossed the sockets of the present connection, if there is one.
    std::optional<LinkTraffic> Traffic() const;

    // The login.

    /// Ends once the request is sent or has failed on this side. The verdict comes through `OnLoginUserResult`.
    NetTask SendLoginUser(std::string nameUser, std::string token);
    /// Grows with each verdict.
    int32_t LoginUserResponseRevision() const;
    const std::string& LastLoginUserResponseInfo() const;
    /// Grows with each login that is not a transfer or a reconnect.
    int32_t ParcelLoginRevision() const;
    bool WasLastLoginFromInterServerTransfer() const;

    /// 0 until the login is confirmed.
    int32_t CurrentConnectionId() const;
    const std::string& CurrentCharacterName() const override;
    void UpdateCharacterName(std::string newName);
    /// That of the current login, or else the saved one.
    std::string GetCurrentSessionToken() const;

    // Travel. A request opens the loading panel; it does nothing while disconnected or already travelling.

    /// Through a location's exit.
    void SendChangeScene(int32_t idScene);
    void SendMapScene(int32_t idScene);
    /// With a guide ("provodnik").
    void SendProvodnikScene(int32_t idScene);
    /// Changes the scene without asking the server.
    void ForceChangeScene(int32_t idScene);
    bool IsSceneTransitionInProgress() const;
    /// -1 when no change is running.
    int32_t SceneChangeTargetScene() const;

    // While a rewarded advert covers the game, going to the background does not close the connection.

    void BeginRewardedAdOverlay();
    void EndRewardedAdOverlay();
    bool IsRewardedAdOverlayActive() const;

    // Demo playback: the client counts as connected, sends nothing, and is fed recorded messages.

    void BeginDemoPlayback();
    void DemoDispatch(MessageId id, PayloadView payload);
    /// Leaves for the start menu.
    void EndDemoPlayback();
    /// Logs in again, and leaves for the start menu only if that fails.
    void EndDemoPlaybackAndReturnToGame();
    bool IsDemoPlayback() const;
    bool IsDemoSceneLoading() const;

    // Item assets by key, from the client's start on; null for an unknown one.

    ItemAsset GetItem(std::string_view itemName) const;
    /// Among the ammunition.
    ItemAsset GetItemBoezopas(std::string_view itemName) const;
    const std::vector<ItemAsset>& AllItems() const;
    const std::vector<ItemAsset>& ItemsBoezopas() const;

    // What the server said last.

    std::optional<HomeUpgradeStateMsg>& LastHomeUpgradeState();
    static bool ChristmasParcelEventActive();
    static Signal<>& ChristmasParcelAvailabilityChanged();
    static void SetChristmasParcelAvailability(bool active);

    /// Leaves a note for developers; the player sees nothing.
    static void InformationServerLogInfo(std::string_view name, std::string_view info);

    std::string login;  ///< Of the account.
    std::string maill;  ///< The account's e-mail address.

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    /// The sound setting applies to the new scene too.
    void OnSceneChanged(Ref<Scene> from, Ref<Scene> to);

    std::unique_ptr<ClientParts> _parts;
};

}  // namespace cinder
