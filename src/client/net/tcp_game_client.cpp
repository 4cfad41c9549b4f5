/*
 * Gives the rest of the game one object for the server connection and passes nearly every call on
 * to the parts behind it, such as login, travel, transfer and reconnect. Each frame it polls the
 * connection, lets the dispatcher work and then starts a reconnect that has fallen due. A single
 * instance holds the global pointer; a second one fails the claim and sets nothing up. The item
 * indexes are filled in OnStart, so lookups find nothing before that. The parcel state lives in a
 * service instead, and can be used with no client present.
 */
#include "client/net/tcp_game_client.h"

#include <utility>

#include "base/log.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/net/client_parts.h"
#include "client/outlets/players_outlet.h"
#include "client/outlets/sound_outlet.h"
#include "engine/assets/resources.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "shared/protocol/transport/ping.h"

namespace cinder {
namespace {

// Kept outside the client so that subscribers can attach before one exists and stay attached after
// it is gone.
struct ChristmasParcel {
    bool active = false;
    Signal<> changed;
};

void ApplyMuteAllSound() {
    Service<SoundOutlet>().ApplyMuteAllSound();
}

std::string_view ItemsFolder(std::string_view folder) {
    return folder.empty() ? DefaultItemsResourcesFolder : folder;
}

ItemIndex LoadItems(std::string_view folder) {
    auto items = Resources::LoadAll<ItemScriptblObjectsOnline>(folder);
    // The list is synchronised before the index is built from it, so the index holds the result.
    ClientItemsBootstrap::SyncById(items);
    return ItemIndex(std::move(items));
}

}  // namespace

// The settings are copied, so when a transfer changes the address and port, the shared service
// keeps its own values. The parts receive a client that is still being built: their constructors
// may store the reference but not use it.
TcpGameClient::TcpGameClient()
    : ConnectionSettings(Service<ConnectionSettings>()), _parts(std::make_unique<ClientParts>(*this)) {}

// Defined here because destroying the unique_ptr needs the full ClientParts type.
TcpGameClient::~TcpGameClient() = default;

void TcpGameClient::OnCreate() {
    // A duplicate leaves before it subscribes to anything, so pause and focus events are not
    // handled twice.
    if (!ClaimInstance(Instatnce, *this)) return;
    ApplyStatusServerDefaults();
    Owner().MakePersistent();
    ApplyMuteAllSound();
    Scenes::OnActiveChanged().Subscribe(*this, &TcpGameClient::OnSceneChanged);
    App().OnPause.Subscribe(*this, [this](bool paused) { _parts->background.OnPause(paused); });
    App().OnFocus.Subscribe(*this, [this](bool focused) { _parts->background.OnFocus(focused); });
}

void TcpGameClient::OnSceneChanged(Ref<Scene>, Ref<Scene>) {
    ApplyMuteAllSound();
}

void TcpGameClient::OnStart() {
    // Keeps a duplicate from loading the item folders a second time.
    if (Instatnce != this) return;
    ApplyStatusServerDefaults();
    const std::string_view mainFolder = ItemsFolder(rootPathallItems);
    const std::string_view ammoFolder = ItemsFolder(rootPathItemsBoezopas);
    _parts->allItems = LoadItems(mainFolder);
    // When both names lead to the same folder, for example because both are empty and fall back to
    // the default, the first index is copied and the folder is loaded once.
    _parts->ItemsBoezopas = ammoFolder == mainFolder ? _parts->allItems : LoadItems(ammoFolder);
    ApplyMuteAllSound();
}

void TcpGameClient::OnFrame() {
    _parts->connection.Poll();
    _parts->dispatcher.Pump();
    // Comes last, so a loss noticed by the two steps above can be acted on in the same frame.
    _parts->reconnect.StartIfDue();
}

void TcpGameClient::OnDestroy() {
    if (Instatnce != this) return;
    // The parcel state outlives this object, so it is switched off here; listeners are told only
    // if it was on.
    SetChristmasParcelAvailability(false);
    Instatnce = nullptr;
}

bool TcpGameClient::IsConnected() const {
    return _parts->connection.State() == ConnState::Connected;
}

// Null both when there is no client and when it is not connected, so one check covers the two
// cases.
TcpGameClient* TcpGameClient::Connected() {
    TcpGameClient* client = Instatnce.Get();
    return client && client->IsConnected() ? client : nullptr;
}

bool TcpGameClient::IsConnecting() const {
    return _parts->connection.State() == ConnState::Connecting;
}

NetTask TcpGameClient::Connect(const std::string& host, int32_t targetPort, Seconds timeout) {
    return _parts->connection.Connect(host, targetPort, timeout);
}

void TcpGameClient::DisconnectForReconnect() {
    // Done before the close: a loss during a transfer is ignored by the reconnector, and the next
    // login must not count as a transfer's.
    _parts->transfer.Forget();
    _parts->connection.SafeClose(Notify::Yes);
}

// Begins the departure from the game; to drop only the connection and log in again, use
// DisconnectForReconnect.
void TcpGameClient::Disconnect() {
    _parts->departure.Begin();
}

bool TcpGameClient::IsShuttingDown() const {
    return _parts->departure.HasBegun();
}

// Gives an empty string when no client exists, so callers need not check for one.
std::string TcpGameClient::ScriptUrl(std::string_view script) {
    return Instatnce ? Instatnce->PhpUrl(script) : std::string();
}

std::string TcpGameClient::ConsumePendingDisconnectInfo() {
    return Departure::ConsumePendingDisconnectInfo();
}

void TcpGameClient::SendPacket(MessageId id, PayloadView payload) {
    _parts->connection.Send(id, payload);
}

void TcpGameClient::HandleMessage(MessageId id, PayloadView payload) {
    _parts->dispatcher.Handle(id, payload);
}

void TcpGameClient::SendPing() {
    SendPacket(MessageId::Ping, MessageCodec::PackPing(_parts->ping.BeginPing(Seconds(Time::RealNow()))));
}

int64_t TcpGameClient::LastPingRttMs() const {
    return _parts->ping.LastPingRttMs();
}

int32_t TcpGameClient::PacketLossPercent() const {
    return _parts->ping.PacketLossPercent();
}

std::optional<LinkTraffic> TcpGameClient::Traffic() const {
    return _parts->connection.Traffic();
}

NetTask TcpGameClient::SendLoginUser(std::string nameUser, std::string token) {
    return _parts->login.Begin(std::move(nameUser), std::move(token));
}

int32_t TcpGameClient::LoginUserResponseRevision() const {
    return _parts->login.LoginUserResponseRevision();
}

const std::string& TcpGameClient::LastLoginUserResponseInfo() const {
    return _parts->login.LastLoginUserResponseInfo();
}

int32_t TcpGameClient::ParcelLoginRevision() const {
    return _parts->login.ParcelRevision();
}

bool TcpGameClient::WasLastLoginFromInterServerTransfer() const {
    return _parts->transfer.CausedLastLogin();
}

int32_t TcpGameClient::CurrentConnectionId() const {
    return _parts->connection.Id();
}

const std::string& TcpGameClient::CurrentCharacterName() const {
    return _parts->login.CharacterName();
}

void TcpGameClient::UpdateCharacterName(std::string newName) {
    _parts->login.Rename(std::move(newName));
}

std::string TcpGameClient::GetCurrentSessionToken() const {
    return _parts->login.SessionToken();
}

// This and the next two requests differ only in the message id. All are dropped while a transition
// runs, without a connection, or in a demo.
void TcpGameClient::SendChangeScene(int32_t idScene) {
    _parts->travel.Request(MessageId::ChangeSceneMsg, idScene);
}

void TcpGameClient::SendMapScene(int32_t idScene) {
    _parts->travel.Request(MessageId::MapSceneMsg, idScene);
}

void TcpGameClient::SendProvodnikScene(int32_t idScene) {
    _parts->travel.Request(MessageId::ProvodnikSceneMsg, idScene);
}

// Starts the change at once without asking the server. The guards of a request do not apply; only
// a change already running to the same scene stops it.
void TcpGameClient::ForceChangeScene(int32_t idScene) {
    _parts->travel.Force(idScene);
}

bool TcpGameClient::IsSceneTransitionInProgress() const {
    return _parts->travel.IsChanging() || _parts->transfer.IsInProgress();
}

int32_t TcpGameClient::SceneChangeTargetScene() const {
    return _parts->travel.Target();
}

void TcpGameClient::BeginRewardedAdOverlay() {
    _parts->background.BeginRewardedAdOverlay();
}

void TcpGameClient::EndRewardedAdOverlay() {
    _parts->background.EndRewardedAdOverlay();
}

bool TcpGameClient::IsRewardedAdOverlayActive() const {
    return _parts->background.IsRewardedAdOverlayActive();
}

void TcpGameClient::BeginDemoPlayback() {
    // Reconnects and transfers are stopped before playback begins, as either could open a live
    // connection in the middle of it.
    _parts->reconnect.Cancel();
    _parts->transfer.Abandon();
    _parts->connection.BeginDemo();
}

void TcpGameClient::DemoDispatch(MessageId id, PayloadView payload) {
    // Recorded messages take the same path as received ones, so outside a demo they must not get
    // in.
    if (IsDemoPlayback()) HandleMessage(id, payload);
}

void TcpGameClient::EndDemoPlayback() {
    if (!IsDemoPlayback()) return;
    _parts->connection.EndDemo();
    Disconnect();
}

void TcpGameClient::EndDemoPlaybackAndReturnToGame() {
    if (!IsDemoPlayback()) return;
    // The demo is ended before the reconnect starts, so that the new login runs as a live one. If
    // it does not succeed, the return routine leaves the game.
    _parts->connection.EndDemo();
    _parts->reconnect.ReturnFromDemo();
}

bool TcpGameClient::IsDemoPlayback() const {
    return _parts->connection.IsDemo();
}

// Covers both ways a location can load: a scene change, and the load that follows a login.
bool TcpGameClient::IsDemoSceneLoading() const {
    return _parts->travel.IsChanging() || Service<PlayersOutlet>().IsPersistentLoadInProgress();
}

ItemAsset TcpGameClient::GetItem(std::string_view itemName) const {
    return _parts->allItems.Find(itemName);
}

ItemAsset TcpGameClient::GetItemBoezopas(std::string_view itemName) const {
    ItemAsset item = _parts->ItemsBoezopas.Find(itemName);
    // A missing round is logged here, while GetItem returns an empty result silently.
    if (!item) InformationServerLogInfo("Items", fmt::format("Патрон '{}' не найден", itemName));
    return item;
}

const std::vector<ItemAsset>& TcpGameClient::AllItems() const {
    return _parts->allItems.Items();
}

const std::vector<ItemAsset>& TcpGameClient::ItemsBoezopas() const {
    return _parts->ItemsBoezopas.Items();
}

std::optional<HomeUpgradeStateMsg>& TcpGameClient::LastHomeUpgradeState() {
    return _parts->lastHomeUpgradeState;
}

bool TcpGameClient::ChristmasParcelEventActive() {
    return Service<ChristmasParcel>().active;
}

Signal<>& TcpGameClient::ChristmasParcelAvailabilityChanged() {
    return Service<ChristmasParcel>().changed;
}

void TcpGameClient::SetChristmasParcelAvailability(bool active) {
    auto& parcel = Service<ChristmasParcel>();
    // The new value is stored before listeners run, so they read the current state. Setting true
    // when it is already true raises nothing; going from true to false raises once.
    if (std::exchange(parcel.active, active) != active) parcel.changed.RaiseToAll();
}

void TcpGameClient::InformationServerLogInfo(std::string_view name, std::string_view info) {
    Log::Debug("[{}] {}", name, info);
}

}  // namespace cinder
