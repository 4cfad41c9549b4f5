// The location load after a login, the first requests, and the finish of loading once the world is complete.

#include <vector>

#include "base/log.h"
#include "client/net/session/scene_changer.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/outlets/location_loader_outlet.h"
#include "client/outlets/maps_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/notice_text.h"
#include "client/outlets/npc_templates_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/camera/main_camera.h"
#include "client/shell/localization/l.h"
#include "client/startup/services/my_tracker_bridge.h"
#include "client/world/culling/spatial_hashing_manager_2d.h"
#include "client/world/seasonal/seasonal_remote_scene_loader.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"
#include "shared/protocol/game_client_sender.h"
#include "shared/protocol/messages/session/handshake.h"
#include "shared/protocol/messages/social/chat.h"

namespace cinder {
namespace {

// The loading screen stands at 0.3 while the scene loads and at 0.95 once it is active and the
// first requests are due. It is hidden in TryFinishLoading, not at the end of the load routines.
constexpr float kLoadingSceneProgress = 0.3f;
constexpr float kRequestingDataProgress = 0.95f;
constexpr double kMissingOwnerRetrySeconds = 3;

LoadingScreenOutlet& Panel() {
    return Service<LoadingScreenOutlet>();
}

// Accepts null, so callers can pass an empty Ref's pointer. A scene object that exists but is not
// loaded counts as gone.
bool IsLive(const Scene* scene) {
    return scene && scene->IsLoaded();
}

// Walks the scene's roots and returns the first registry found below them. Inactive objects are
// searched too, so a registry that is switched off still marks its scene as a gameplay scene.
PlayerClientRegistry* FindRegistryInScene(const Scene& scene) {
    if (!scene.IsLoaded()) return nullptr;
    for (const Object& root : scene.Roots()) {
        if (auto* registry = root.FindInChildren<PlayerClientRegistry>(Include::Inactive)) return registry;
    }
    return nullptr;
}

/// The scenes that the new one replaces: copies of it, and those that hold a player registry.
std::vector<Ref<Scene>> CollectOldGameplayScenes(const Scene& loaded) {
    std::vector<Ref<Scene>> old;
    for (const Ref<Scene>& scene : Scenes::All()) {
        if (!IsLive(scene.Get()) || scene == &loaded) continue;
        if (scene->BuildIndex() == loaded.BuildIndex() || FindRegistryInScene(*scene)) old.push_back(scene);
    }
    return old;
}

// Takes the Ref by value because a coroutine keeps its parameters across suspension; a reference
// could outlive the caller's variable. A scene that is already gone is skipped, and nothing is
// released for it.
Routine UnloadAndRelease(Ref<Scene> scene) {
    if (!IsLive(scene.Get())) co_return;
    // Read before the unload, because the scene can't be asked for its index afterwards and the
    // loader needs it for the release.
    const int32_t buildIndex = scene->BuildIndex();
    co_await Scenes::Unload(*scene);
    Service<LocationLoaderOutlet>().Release(buildIndex);
}

/// The registry that runs the loaded scene: its own, or where it has none, the one already running.
PlayerClientRegistry* RegistryFor(const Scene& scene) {
    PlayerClientRegistry* found = FindRegistryInScene(scene);
    return found ? found : PlayerClientRegistry::Instance.Get();
}

/// Hands `target` the canvas and cameras of the registry that ran before it, and readies it for the server's state.
void TakeOver(PlayerClientRegistry& target, const PlayerClientRegistry* previous, int32_t serverVersion,
              int32_t connectionId) {
    // These come before EnsureBootstrapObjects, which only fills empty fields: a canvas or camera
    // handed over is kept, and only missing ones are instantiated. When the new scene has no
    // registry of its own, `target` can be `previous` itself, and the assignments change nothing.
    target.canvasObj = previous ? previous->canvasObj : nullptr;
    target.cameraObj = previous ? previous->cameraObj : nullptr;
    target.mapCameraObj = previous ? previous->mapCameraObj : nullptr;
    target.EnsureBootstrapObjects();
    target.ClearAll();
    // Set after ClearAll, so that the clearing can't touch the new connection's values.
    target.versionServer = serverVersion;
    target.LocalConnectionId = connectionId;
}

/// The scenes to release once `loaded` runs: the other gameplay scenes or, where there are none, the one the player
/// left.
std::vector<Ref<Scene>> ScenesLeft(const Ref<Scene>& loaded, const Ref<Scene>& current) {
    // For example, when the player comes from a scene that has no registry and another build
    // index, the list is empty and `current` is added. `current` must have been taken before the
    // new scene was made active, or it would be the new one.
    std::vector<Ref<Scene>> old = CollectOldGameplayScenes(*loaded);
    if (old.empty() && IsLive(current.Get()) && current != loaded) old.push_back(current);
    return old;
}

}  // namespace

// The load state lives in a service and not in a registry, because a load can replace one registry
// with another and both must see the same request number and flags.
PlayerClientRegistry::LoadState& PlayerClientRegistry::Loads() {
    return Service<LoadState>();
}

bool PlayerClientRegistry::IsPersistentLoadPendingForScene(int32_t sceneId) {
    const LoadState& loads = Loads();
    return loads._persistentLoadInProgress && loads._persistentLoadTargetScene == sceneId;
}

// A bound below 1 counts as not set. Levels 0 and 0 give the localized text for all levels, 10 and
// 0 give "10+", and 10 and 20 give "10-20". With only the upper bound set, 0 and 20 give "0-20".
std::string PlayerClientRegistry::GetChannelRangeDisplay() {
    const LoadState& loads = Loads();
    if (loads.channelMinLevel < 1 && loads.channelMaxLevel <= 0) return L::T("ping.channel_all");
    if (loads.channelMaxLevel < 1) return fmt::format("{}+", loads.channelMinLevel);
    return fmt::format("{}-{}", loads.channelMinLevel, loads.channelMaxLevel);
}

// Sets the skip flag when the load leaves or enters the defense scene. It is written on each call,
// so a load between two other scenes resets it to false. `current` may be null.
void PlayerClientRegistry::ConfigureClanWarEntryPanelForSceneLoad(const Scene* current, int32_t targetSceneId) {
    Loads()._skipNextClanWarEntryPanel =
        (IsLive(current) && current->BuildIndex() == DefenseSceneId) || targetSceneId == DefenseSceneId;
}

// Stores the channel's levels first, so even a duplicate login that starts no load refreshes them.
// It then either starts the persistent load on the connection's object or, without one, loads
// through this registry.
void PlayerClientRegistry::HandleLoginOk(const LoginOkMsg& msg) {
    LoadState& loads = Loads();
    loads.channelMinLevel = msg.channelMinLevel;
    loads.channelMaxLevel = msg.channelMaxLevel;

    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        // A login on a new connection, after a loss, overtakes the load: the old one would wait for its own player.
        if (IsPersistentLoadPendingForScene(msg.idScene) && loads._persistentLoadConnectionId == msg.myConnectionId) {
            Log::Info("[ClientScene] Skip duplicate LoginOk load for scene={}", msg.idScene);
            return;
        }
        // Raising the number is what overtakes a running load. If load 1 is still waiting when
        // this login makes the number 2, load 1 sees the difference after its wait and ends
        // without touching the new state.
        const int32_t requestId = ++loads._persistentLoadRequestId;
        // The routine is started on the connection's object and not here, since this registry may
        // sit in one of the scenes that the load unloads at its end.
        client->StartRoutine(
            LoadGameAndRequestStatePersistent(msg.idScene, msg.myConnectionId, msg.serverVersion, requestId));
        return;
    }
    // Without the connection's object this registry loads by itself; what it knows of the players stays.
    ResetLoadFlags();
    // TryFinishLoading waits for a local view, so dropping the old one keeps the loading screen up
    // until the new login's player has its view.
    _localView = nullptr;
    LocalConnectionId = msg.myConnectionId;
    versionServer = msg.serverVersion;
    StartRoutine(LoadGameAndRequestState(msg.idScene));
}

// Loads the location, hands over to the registry that will run it, sends the first requests and
// only then unloads the old scenes. The three marks are set before the first wait, so that
// HandleLoginOk can recognise a repeated login while the load runs.
Routine PlayerClientRegistry::LoadGameAndRequestStatePersistent(int32_t idScene, int32_t myConnectionId,
                                                                int32_t serverVersion, int32_t requestId) {
    LoadState& loads = Loads();
    loads._persistentLoadInProgress = true;
    loads._persistentLoadTargetScene = idScene;
    loads._persistentLoadConnectionId = myConnectionId;
    // Only the newest load may clear what marks a load as running; an older one ends while the newer still works.
    struct EndOfLoad {
        int32_t requestId;
        // Being a destructor, this runs on each way out of the routine, including the early
        // returns, so a failed load doesn't leave the marks set and block a later login for the
        // same scene.
        ~EndOfLoad() {
            LoadState& loads = Loads();
            if (loads._persistentLoadRequestId != requestId) return;
            loads._persistentLoadInProgress = false;
            loads._persistentLoadTargetScene = -1;
            loads._persistentLoadConnectionId = 0;
        }
    } endOfLoad{requestId};

    // Taken before the load, because TakeOver needs the registry that ran before the new scene
    // came up.
    const Ref<PlayerClientRegistry> previous = Instance;
    Panel().Show(NoticeText::Of("login.loading_scene"), kLoadingSceneProgress);

    Ref<Scene> current = &Scenes::Active();
    // Where the active scene is not usable, the scene of the running registry stands in as the one
    // the player leaves.
    if (!IsLive(current.Get()) && previous) current = previous->Owner().GetScene();
    ConfigureClanWarEntryPanelForSceneLoad(current.Get(), idScene);

    Ref<Scene> scene;
    // The NPC templates come before the scene. If they fail, `scene` stays empty and the load ends
    // in the failure message below. A scene with this build index that is already loaded is used
    // again.
    if (co_await Service<NpcTemplatesOutlet>().EnsureForScene(idScene)) {
        scene = SceneChanger::FindLoadedSceneByBuildIndex(idScene);
        if (!scene) scene = co_await Service<LocationLoaderOutlet>().LoadScene(idScene);
    }

    // Checked before the failure test, so that an overtaken load can't put its error over the
    // newer load's loading screen. The number can change during either of the waits above.
    if (requestId != loads._persistentLoadRequestId) {
        // A newer login overtook this one. Its scene stays if the newer load is bringing up the same location.
        if (IsLive(scene.Get()) && scene->BuildIndex() != loads._persistentLoadTargetScene) {
            co_await UnloadAndRelease(scene);
        }
        co_return;
    }

    if (!IsLive(scene.Get()) || !SeasonalRemoteSceneLoader::HasContent(*scene)) {
        Panel().ShowInformation(NoticeText::Of("login.location_load_failed"));
        co_return;
    }
    Scenes::SetActive(*scene);
    PlayerClientRegistry* target = RegistryFor(*scene);
    if (!target) {
        Log::Error("PlayerClientRegistry: not found in loaded scene {}", idScene);
        Panel().ShowInformation(NoticeText::Of("login.location_load_failed"));
        co_return;
    }
    TakeOver(*target, previous.Get(), serverVersion, myConnectionId);
    Panel().Show(NoticeText::Of("login.requesting_server_data"), kRequestingDataProgress);
    target->RequestInitialSnapshots();
    co_await NextFrame();

    // The old scenes go last, after the takeover and a frame's wait, because `previous` may live
    // in one of them and TakeOver reads its fields. The list is complete before the first unload
    // starts.
    for (const Ref<Scene>& each : ScenesLeft(scene, current)) co_await UnloadAndRelease(each);
}

// The load without the connection's object. This registry stays in charge, so there is no takeover
// and no clearing of tables, and only the scene that was active before is unloaded, unless it is
// the loaded one.
Routine PlayerClientRegistry::LoadGameAndRequestState(int32_t idScene) {
    Panel().Show(NoticeText::Of("login.loading_scene"), kLoadingSceneProgress);
    const Ref<Scene> current = &Scenes::Active();
    ConfigureClanWarEntryPanelForSceneLoad(current.Get(), idScene);

    const Ref<Scene> scene = co_await Service<LocationLoaderOutlet>().LoadScene(idScene);
    if (!IsLive(scene.Get()) || !SeasonalRemoteSceneLoader::HasContent(*scene)) {
        Panel().ShowInformation(NoticeText::Of("login.location_load_failed"));
        co_return;
    }
    Scenes::SetActive(*scene);
    EnsureBootstrapObjects();
    Panel().Show(NoticeText::Of("login.requesting_server_data"), kRequestingDataProgress);
    RequestInitialSnapshots();
    co_await NextFrame();
    if (current != scene) co_await UnloadAndRelease(current);
}

void PlayerClientRegistry::EnsureBootstrapObjects() {
    // Without a connection they go to the top of the active scene.
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    Object* parent = client ? &client->Owner() : nullptr;
    // Fills a field only when it is empty, so repeated calls create no second copy. A missing
    // template is logged and leaves its field empty, while the other two are still tried.
    const auto ensure = [parent](Ref<Object>& field, const std::string& path, std::string_view notFound) {
        if (field) return;
        const Asset<Template> source = Resources::Probe<Template>(path);
        if (!source) {
            Log::Warning("{}{}", notFound, path);
            return;
        }
        field = &source->Instantiate(parent);
    };
    ensure(canvasObj, prefabCanvasPath, "Canvas prefab not found: ");
    ensure(cameraObj, prefabCameraPath, "Camera prefab not found: ");
    ensure(mapCameraObj, prefabMapCameraPath, "MapCamera prefab not found: ");
}

// Asks for the local player's stats and the player snapshot. Without a sender or a connection
// nothing is queued: the call logs and returns.
void PlayerClientRegistry::RequestInitialSnapshots() {
    if (!_sender) {
        Log::Error("PlayerClientRegistry: senderBehaviour is null or does not implement IGameClientSender");
        return;
    }
    if (!_sender->IsConnected()) {
        Log::Warning("[Bootstrap Send Skip] RequestInitialSnapshots blocked because sender is not connected");
        return;
    }
    _sender->Send(LocalPlayerStatsRequestMsg::kId, MessageCodec::Pack(LocalPlayerStatsRequestMsg{}));
    _sender->Send(PlayerSnapshotRequestMsg::kId, MessageCodec::Pack(PlayerSnapshotRequestMsg{}));
}

// Arms the one-time steps of loading again: TryFinishLoading and the deferred requests each run
// once until this is called. The running request routine is stopped, so it can't go on sending for
// the previous load.
void PlayerClientRegistry::ResetLoadFlags() {
    _hasOwnerCore = false;
    _hasWorldSnapshot = false;
    _loadingFinished = false;
    _deferredBootstrapRequested = false;
    _deferredEnvironmentSnapshotsRequested = false;
    _deferredEnvironmentSnapshotsCoroutine.Stop();
}

void PlayerClientRegistry::PrepareForSceneBootstrap() {
    ResetTables();
}

// Ties the active scene's culler to the local player and the building grid, then applies the
// current rain setting to the camera again. Unlike RebindSceneRuntime, it binds the grid even when
// there is no local view yet.
void PlayerClientRegistry::perenos_player() {
    if (SpatialHashingManager2D* culler = SpatialHashingManager2D::FindForScene(Scenes::Active())) {
        if (PlayerView* view = _localView.Get()) culler->BindPlayer(&view->Owner());
        Service<BuildingOutlet>().BindGridOverlay(culler->Owner());
    } else {
        Log::Info("Хэш не найлен");
    }
    if (MainCamera* camera = MainCamera::Instatnce.Get()) camera->RainController(camera->rainBool);
}

void PlayerClientRegistry::TryFinishLoading() {
    // The owner's data, the world snapshot and the local view may arrive in any order. Calls made
    // too early return here, and the first one that finds all three goes on. The flag is set at
    // once, so later calls do nothing.
    if (_loadingFinished || !_hasOwnerCore || !_hasWorldSnapshot || !_localView) return;
    _loadingFinished = true;
    RequestDeferredBootstrapData();
    const PlayerClientRegistry* current = Instance.Get();
    PlayerInputClient* input = current ? current->LocalInput() : nullptr;
    if (MainCamera* camera = MainCamera::Instatnce.Get(); camera && input)
        camera->SetFollowTarget(&input->Owner(), true);
    RebindSceneRuntime();
    // Repeats the binding on the next two frames, so that a culler, camera or input that appears
    // slightly later is still picked up.
    StartRoutine(RebindSceneRuntimeDelayed());
    Panel().Hide();
    Service<MissionsOutlet>().ShowArrivalGuidance();
    MyTrackerBridge::TrackLogin(nickName);
}

void PlayerClientRegistry::RequestDeferredBootstrapData() {
    // The flag is set only once sending is possible, so a call made without a connection doesn't
    // use up the single run.
    if (_deferredBootstrapRequested || !CanSend()) return;
    _deferredBootstrapRequested = true;
    _sender->Send(MessageId::MissionSnapshotRequest, {});
    auto& progression = Service<ProgressionOutlet>();
    progression.RequestDailyRewards();
    progression.RequestMailCounts();
    Service<SocialOutlet>().RequestGroupState();
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        for (const ChatChannel channel :
             {ChatChannel::Location, ChatChannel::Group, ChatChannel::Clan, ChatChannel::Global}) {
            client->RequestChatHistory(channel);
        }
    }
    RequestDeferredEnvironmentSnapshots();
}

void PlayerClientRegistry::RequestDeferredEnvironmentSnapshots() {
    if (_deferredEnvironmentSnapshotsRequested || !TcpGameClient::Connected()) return;
    _deferredEnvironmentSnapshotsRequested = true;
    _deferredEnvironmentSnapshotsCoroutine.Stop();
    _deferredEnvironmentSnapshotsCoroutine = StartRoutine(DeferredEnvironmentSnapshots());
}

// Sends one request per frame, so the nine take at least nine frames and don't leave in one burst.
Routine PlayerClientRegistry::DeferredEnvironmentSnapshots() {
    using Request = void (*)(TcpGameClient&);
    static constexpr Request kRequests[] = {
        [](TcpGameClient& c) { c.SendBikeSnapshotRequest(); },
        [](TcpGameClient& c) { c.SendNpcSnapshotRequest(); },
        [](TcpGameClient& c) { c.SendNpcCompanionSnapshotRequest(); },
        [](TcpGameClient& c) { c.SendCorpseSnapshotRequest(); },
        [](TcpGameClient& c) { c.SendBushSnapshotRequest(); },
        [](TcpGameClient& c) { c.SendFenceSnapshotRequest(); },
        [](TcpGameClient& c) { c.SendBonfireSnapshotRequest(); },
        [](TcpGameClient&) { Service<BuildingOutlet>().RequestRadioSnapshot(); },
        [](TcpGameClient& c) { c.SendAllyNpcSnapshotRequest(); },
    };
    for (const Request request : kRequests) {
        co_await NextFrame();
        // Looked up again after each wait, because the connection can go away between frames and a
        // pointer kept from an earlier one might no longer be valid. Without a connection the
        // remaining requests are dropped.
        TcpGameClient* client = TcpGameClient::Connected();
        if (!client) co_return;
        request(*client);
    }
}

// Points the culler, the building grid, the camera and the map at the local player. It does
// nothing without a local view, and each part that is not there is skipped on its own.
void PlayerClientRegistry::RebindSceneRuntime() {
    PlayerView* view = _localView.Get();
    if (!view) return;
    if (SpatialHashingManager2D* culler = SpatialHashingManager2D::FindForScene(Scenes::Active())) {
        culler->BindPlayer(&view->Owner());
        Service<BuildingOutlet>().BindGridOverlay(culler->Owner());
    }
    if (MainCamera* camera = MainCamera::Instatnce.Get()) {
        if (PlayerInputClient* input = LocalInput()) camera->SetFollowTarget(&input->Owner(), true);
    }
    if (Object* mapCamera = mapCameraObj.Get()) Service<MapsOutlet>().StartNewScene(*mapCamera);
}

Routine PlayerClientRegistry::RebindSceneRuntimeDelayed() {
    co_await NextFrame();
    RebindSceneRuntime();
    co_await NextFrame();
    RebindSceneRuntime();
}

// Asks for the players again when the local one should exist but has no view. It is meant to be
// called repeatedly and limits its own rate. It holds back before a login, during a persistent
// load and for a defense spectator.
void PlayerClientRegistry::RecoverMissingOwnerView() {
    if (LocalConnectionId < 1 || _localView || IsPersistentLoadInProgress() || _defenseSpectator) return;
    // Once the owner's data has arrived and shows no health left, a missing view is not treated as
    // a loss, so nothing is requested.
    if (_hasOwnerCore && healch <= 0) return;
    const double now = Time::UnscaledNow();
    if (now < _nextMissingOwnerRequest) return;
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client || !CanSend()) return;
    // Moved on only when a request really goes out, so a missing connection costs no waiting time.
    // A request at 10.0 seconds allows the next at 13.0. Unscaled time keeps this independent of
    // the game's time scale.
    _nextMissingOwnerRequest = now + kMissingOwnerRetrySeconds;
    _sender->Send(PlayerSnapshotRequestMsg::kId, MessageCodec::Pack(PlayerSnapshotRequestMsg{}));
    client->SendBikeSnapshotRequest();
}

}  // namespace cinder
