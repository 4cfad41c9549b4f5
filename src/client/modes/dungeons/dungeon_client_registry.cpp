/*
 * Carries a dungeon run on the client from the server's messages to placed rooms. A change to the
 * dungeon scene, or enabling while already in it, requests a layout; the layout starts a coroutine
 * that waits for scene and floor data, replaces the old objects and builds grid, rooms, corridors
 * and map in that order. Room states may arrive before the rooms do, so they are remembered by id
 * and applied once placement is done. The session id ties it together: a new id drops the
 * remembered states, and states or floor data of another session are ignored.
 */
#include "client/modes/dungeons/dungeon_client_registry.h"

#include <algorithm>
#include <map>

#include "base/log.h"
#include "base/text.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/modes/dungeons/dungeon_chest.h"
#include "client/modes/dungeons/dungeon_floor_photo.h"
#include "client/modes/dungeons/dungeon_portals.h"
#include "client/modes/dungeons/dungeon_room_views.h"
#include "client/modes/dungeons/dungeon_scenery.h"
#include "client/modes/dungeons/dungeon_ui.h"
#include "client/modes/dungeons/floor_cache.h"
#include "client/modes/dungeons/room_builder.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/editor_outlet.h"
#include "client/outlets/maps_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/camera/main_camera.h"
#include "client/world/culling/spatial_hashing_manager_2d.h"
#include "client/world/depth/decor_transparency_zone.h"
#include "client/world/depth/world_actor_depth.h"
#include "client/world/depth/world_depth_surface.h"
#include "client/world/grids/client_grid_data.h"
#include "client/world/world_layers.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"

namespace cinder {
namespace {

// Limits two separate waits, for the connection and for the dungeon scene. The messages logged
// when they run out spell out 15 seconds, so they must change with this value.
constexpr double kSceneWaitSeconds = 15;
constexpr double kContentWaitSeconds = 20;
constexpr double kDiagnosticsDelaySeconds = 2;
// Checked between attempts, not within one. An attempt begun just before the limit still runs its
// course, up to 6 s of listening and 12 s of delay, so the loop can last about 138 s.
constexpr double kClaimGiveUpSeconds = 120;
constexpr double kClaimResponseSeconds = 6;
constexpr double kClaimFirstDelaySeconds = 3;
constexpr double kClaimDelayGrowth = 1.5;
constexpr double kClaimLongestDelaySeconds = 12;

/// What a room's sorting by its lowest edge applies to.
constexpr std::string_view kDepthSortedNames[] = {"DungeonChest", "Радиостанция_Декор"};

/// The text before the last "/", when that "/" is not the first character.
std::string FolderOf(std::string_view key) {
    // "floor/room" gives "floor", while "room" and "/room" both give an empty string, which
    // callers take as having no floor folder.
    const size_t slash = key.rfind('/');
    return slash == std::string_view::npos || slash < 1 ? std::string() : std::string(key.substr(0, slash));
}

template <class T>
std::vector<T*> AllBelow(const Object& root) {
    return root.FindAllInChildren<T>(Include::Inactive);
}

}  // namespace

void DungeonClientRegistry::Describe(TypeBuilder<DungeonClientRegistry>& type) {
    type.Field("dungeonSceneBuildIndex", &DungeonClientRegistry::dungeonSceneBuildIndex);
}

// An empty result means that no state was received for the room in this session, which differs
// from a stored NotEntered.
std::optional<DungeonRoomState> DungeonClientRegistry::RoomState(std::string_view roomId) const {
    const auto found = _roomStates.find(roomId);
    return found == _roomStates.end() ? std::nullopt : std::optional(found->second);
}

// Null both for an id that was not placed and for a room whose object is gone, so callers need a
// single check.
Object* DungeonClientRegistry::RoomObject(std::string_view roomId) const {
    const auto found = _roomObjects.find(roomId);
    return found == _roomObjects.end() ? nullptr : found->second.Get();
}

bool DungeonClientRegistry::IsDungeonScene(const Scene& scene) const {
    return scene.BuildIndex() == dungeonSceneBuildIndex || Contains(scene.Name(), "DungeonRooms") ||
           Contains(scene.Name(), "Данж");
}

// Life

void DungeonClientRegistry::OnCreate() {
    ClaimInstance(Instance, *this);
}

// The TCP client has to exist by now. Without it the method returns after subscribing to scene
// changes, and no server message is heard until the next enable.
void DungeonClientRegistry::OnEnable() {
    Listen(Scenes::OnActiveChanged(), [this](const Ref<Scene>&, const Ref<Scene>& next) {
        if (Scene* scene = next.Get()) OnActiveSceneChanged(*scene);
    });
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    Listen(client->OnDungeonEnterResponse, &DungeonClientRegistry::HandleEnterResponse);
    Listen(client->OnDungeonLayout, &DungeonClientRegistry::HandleLayout);
    Listen(client->OnDungeonFloorContent, &DungeonClientRegistry::HandleFloorContent);
    Listen(client->OnDungeonExit, &DungeonClientRegistry::HandleExit);
    Listen(client->OnDungeonRoomState, &DungeonClientRegistry::HandleRoomState);
    Listen(client->OnDungeonRoomsStateSnapshot, &DungeonClientRegistry::HandleRoomsSnapshot);
    Listen(client->OnDungeonProgress, &DungeonClientRegistry::HandleProgress);
    Listen(client->OnDungeonCompletionReward, &DungeonClientRegistry::HandleCompletionReward);
    Listen(client->OnDungeonAdDoubleRewardResponse, &DungeonClientRegistry::HandleAdDoubleRewardResponse);
    // The dungeon scene is already active here, so no scene change will come to trigger the
    // request; it has to be started by hand. Live rooms mean the layout was already handled.
    if (IsDungeonScene(Scenes::Active()) && !HasLiveRooms()) {
        Log::Info("[Dungeon] Сцена данжа уже активна, а комнат нет: запрашиваем layout заново (переподключение)");
        StartRoutine(RequestLayoutAfterSceneLoad());
    }
}

// Just the registered instance frees the cached floor, so another registry being disabled does not
// take assets away from the one in use.
void DungeonClientRegistry::OnDisable() {
    // The subscriptions of `Listen` end by themselves.
    if (Instance == this && DungeonRoomData::ReleaseCachedAssets()) Resources::ReleaseUnused();
}

void DungeonClientRegistry::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

// Entering a dungeon scene leads to a layout request, and any other scene drops the cached floor
// and gets its portals. The early return keeps the dungeon scene out of the second branch.
void DungeonClientRegistry::OnActiveSceneChanged(Scene& next) {
    if (IsDungeonScene(next)) {
        Log::Info("[Dungeon] Загружена сцена данжа: '{}' (buildIndex={}). Запрашиваем layout...", next.Name(),
                  next.BuildIndex());
        StartRoutine(RequestLayoutAfterSceneLoad());
        return;
    }
    if (DungeonRoomData::ReleaseCachedAssets()) StartRoutine(UnloadReleasedFloorAssets());
    DungeonPortals::PlaceIn(next);
}

// The map shares the lookup with the rooms but proves nothing about them, so its key is skipped.
// Rooms must also belong to the active scene: those left in another one do not count, and a layout
// is requested again.
bool DungeonClientRegistry::HasLiveRooms() const {
    const Scene* active = &Scenes::Active();
    return std::ranges::any_of(_roomObjects, [active](const auto& entry) {
        return entry.first != kMapKey && entry.second && entry.second->GetScene() == active;
    });
}

// Both the enter response and the layout call this. With the same id the second call changes
// nothing, so states received in between survive: enter 7, snapshot, layout 7 keeps the snapshot,
// while layout 8 discards it.
void DungeonClientRegistry::SetSession(int32_t id) {
    if (id == _currentSessionId) return;
    _currentSessionId = id;
    _roomStates.clear();
    _roomsReady = false;
}

Routine DungeonClientRegistry::RequestLayoutAfterSceneLoad() {
    double waited = 0;
    while (true) {
        // Tested again on each frame of the wait, because a layout may arrive unasked and make the
        // request needless.
        if (HasLiveRooms()) {
            Log::Info("[Dungeon] Комнаты уже загружены — пропускаем запрос");
            co_return;
        }
        TcpGameClient* client = TcpGameClient::Instatnce.Get();
        if (client && client->IsConnected()) break;
        waited += Time::Delta();
        co_await NextFrame();
        if (waited >= kSceneWaitSeconds) {
            Log::Warning("[Dungeon] Не удалось запросить layout: клиент не подключился за 15 сек");
            co_return;
        }
    }
    Log::Info("[Dungeon] Отправляем DungeonLayoutRequest серверу...");
    // Nothing suspends between the connection check that left the loop and this call, so the
    // pointer found there still holds.
    TcpGameClient::Instatnce->SendPacket(MessageId::DungeonLayoutRequest);
}

// PlaceRoomsCoroutine awaits this routine, so new rooms are built after the old floor's assets
// were released. OnActiveSceneChanged starts it without waiting.
Routine DungeonClientRegistry::UnloadReleasedFloorAssets() {
    co_await NextFrame();
    Resources::ReleaseUnused();
}

// Entering and the layout

void DungeonClientRegistry::HandleEnterResponse(const DungeonEnterResponse& response) {
    if (response.success) {
        // The session must be known before room states arrive, since the handlers drop states that
        // carry another id.
        SetSession(response.sessionId);
        if (DungeonUI* window = DungeonUI::Instance.Get()) window->Hide();
        if (MainCamera::Instatnce) MainCamera::Instatnce->RainController(false);
    } else {
        Log::Warning("[Dungeon] Вход отклонён: {}", response.error);
        if (DungeonUI* window = DungeonUI::Instance.Get()) window->ShowError(response.error);
    }
}

void DungeonClientRegistry::HandleLayout(const DungeonLayoutMsg& layout) {
    SetSession(layout.sessionId);
    // From here until placement ends, incoming states are stored without being applied. The
    // running placement is stopped before another starts, because two of them would interleave on
    // the same object lists.
    _roomsReady = false;
    _placeRoomsCoroutine.Stop();
    _placeRoomsCoroutine = StartRoutine(PlaceRoomsCoroutine(layout));
}

// The layout is taken by value: the coroutine outlives the handler's call, and the references to
// its key and version below must stay valid across each suspension.
Routine DungeonClientRegistry::PlaceRoomsCoroutine(DungeonLayoutMsg layout) {
    double timeout = kSceneWaitSeconds;
    while (Scenes::Active().BuildIndex() != dungeonSceneBuildIndex && timeout > 0) {
        timeout -= Time::Delta();
        co_await NextFrame();
    }
    // On a timeout the earlier objects are still untouched, because they are destroyed further
    // down. The server is asked to let the player out, as the run cannot be shown.
    if (const Scene& active = Scenes::Active(); active.BuildIndex() != dungeonSceneBuildIndex) {
        Log::Error("[Dungeon] Сцена с buildIndex={} не загрузилась за 15 с.\nСейчас активна: '{}' (buildIndex={})",
                   dungeonSceneBuildIndex, active.Name(), active.BuildIndex());
        if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendDungeonExitRequest();
        co_return;
    }

    const std::string& key = layout.contentKey;
    const std::string& version = layout.contentVersion;
    DungeonRoomData::SetExpectedVersion(key, version);
    // Without both key and version there is nothing to match a cached floor against, so placement
    // goes on at once with whatever data is at hand.
    if (!key.empty() && !version.empty() && !DungeonRoomData::HasCachedFloor(key, version)) {
        // A key is asked for once per registry, however often its layout comes.
        if (std::string request = key + "@" + version; request != _contentRequestKey) {
            _contentRequestKey = std::move(request);
            if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
                client->Send(DungeonFloorContentRequest{.sessionId = layout.sessionId, .contentKey = key});
            }
        }
        // The wait applies even when no new request was sent, as an earlier one may still be
        // unanswered. HandleFloorContent ends it by installing the floor. It counts unscaled time,
        // so slowed game time does not stretch it, and running out is no failure: packed resources
        // are used instead.
        double contentTimeout = kContentWaitSeconds;
        while (!DungeonRoomData::HasCachedFloor(key, version) && contentTimeout > 0) {
            contentTimeout -= Time::UnscaledDelta();
            co_await NextFrame();
        }
        if (!DungeonRoomData::HasCachedFloor(key, version)) {
            Log::Warning("[Dungeon] Не получены данные этажа {} — используются упакованные ресурсы", key);
        }
    }

    DestroySpawnedDungeonObjects();
    // The first room stands for the whole floor: a prefab name "dungeons/a/room1" gives
    // "dungeons/a", under which grid, corridor links and map are looked up. A layout without rooms
    // gives an empty folder.
    const std::string floorDir = layout.rooms.empty() ? std::string() : FolderOf(layout.rooms.front().prefabName);
    if (DungeonRoomData::ReleaseAssetsForDifferentFloor(floorDir)) co_await UnloadReleasedFloorAssets();

    // The grid comes before the rooms because clearing the forest paths below converts cells and
    // asks for walls through it.
    PlaceWalkGrid(floorDir, key);
    if (AttackButtonHandler* attack = AttackButtonHandler::Instance.Get()) attack->StartInisialization();

    for (const DungeonRoomInfo& room : layout.rooms) {
        Object* root = SpawnRoom(room.prefabName, Vec3(room.worldX, room.worldY, 0));
        if (!root) {
            Log::Warning("[Dungeon] Комната не найдена: {}", room.prefabName);
            continue;
        }
        // This list decides what the next placement destroys, while _roomObjects serves lookup by
        // id. A room without an id is therefore still cleaned up, and of two rooms with one id the
        // later is found but both are destroyed.
        _spawnedDungeonObjects.emplace_back(*root);
        SpatialHashingManager2D::ExcludeFromAll(*root);
        if (!room.roomId.empty()) _roomObjects.insert_or_assign(room.roomId, Ref<Object>(*root));
    }

    // The architecture joins the list so that it is removed with the rooms, and so that PlaceMap
    // hands it to the floor photo as well.
    if (Object* architecture = DungeonSceneryLook::Apply(floorDir, _spawnedDungeonObjects)) {
        _spawnedDungeonObjects.emplace_back(*architecture);
    }
    if (ClientGridData::HasGrid() && DungeonForestTrees::IsForest(floorDir)) {
        DungeonForestTrees::ClearPaths(_spawnedDungeonObjects, ClientGridData::CellOf, ClientGridData::GridToWorld,
                                       ClientGridData::IsWall);
    }
    // Must precede the states applied below: it closes each corridor that has a controlling room,
    // and would shut again one that a cleared room had opened.
    ConfigureCorridors(layout, floorDir);
    PlaceMap(layout);

    // Set before the replay, with no suspension in between, so no state can fall between the
    // stored ones and those applied on arrival. Chests are told last because a chest is found by
    // its room's id once it is enabled.
    _roomsReady = true;
    for (const auto& [roomId, state] : _roomStates) ApplyRoomState(roomId, state);
    for (const std::string& roomId : layout.openedChestRooms) DungeonChestView::NotifyChestOpened(roomId);

    Log::Info("[Dungeon] Готово: {} комнат, start=({},{})", layout.rooms.size(), layout.startX, layout.startY);
    // Still part of the placement coroutine, so a new layout or an exit within these two seconds
    // cancels the report.
    co_await RealDelay(kDiagnosticsDelaySeconds);
    LogRoomsDiagnostics();
}

void DungeonClientRegistry::DestroySpawnedDungeonObjects() {
    for (const Ref<Object>& object : _spawnedDungeonObjects) {
        if (!object) continue;
        // Switched off first, so an old object stops acting in the scene whether or not its
        // destruction takes effect at once. _roomStates is left alone, since the next rooms need
        // it.
        object->SetActive(false);
        object->Destroy();
    }
    _spawnedDungeonObjects.clear();
    _roomObjects.clear();
}

// Bytes sent by the server win over packed grids. Otherwise the path named for the floor is used
// if such a resource exists, and if not, the folder's own: "dungeons/a" gives
// "dungeons/a/config/grid". A missing grid is logged and placement continues.
void DungeonClientRegistry::PlaceWalkGrid(const std::string& floorDir, const std::string& contentKey) {
    std::optional<std::string> gridPath = DungeonRoomData::GridResourcePath(floorDir);
    if (auto cached = DungeonRoomData::GetCachedGrid(contentKey)) {
        ClientGridData::SetDungeonGridBytes(std::move(*cached));
    } else {
        if (gridPath && !Resources::Contains(EntryKind::Binary, *gridPath)) gridPath = floorDir + "/config/grid";
        ClientGridData::SetDungeonGrid(floorDir.empty() ? std::string() : gridPath.value_or(std::string()));
    }
    if (floorDir.empty()) return;
    // Loaded right away, so that HasGrid below and in the placement coroutine answers for this
    // floor.
    ClientGridData::EnsureLoadedActiveScene();
    if (!ClientGridData::HasGrid()) {
        Log::Warning("[Dungeon][Grid] Нет грида этажа: Resources/{}.bytes — стены не будут блокировать прицел",
                     gridPath.value_or(std::string()));
    }
}

// Works out which room keeps each corridor closed. Links from the floor's assets are read first,
// then a blocker's own id overrides them, and a blank blocker takes the link. With a link "c1" to
// "r2", corridor "C1" with a blank blocker gets "r2", because the keys ignore case.
void DungeonClientRegistry::ConfigureCorridors(const DungeonLayoutMsg& layout, const std::string& floorDir) {
    std::map<std::string, std::string, IgnoreCaseLess> controls;
    if (const auto path = DungeonRoomData::FloorAssetsResourcePath(floorDir)) {
        if (const auto assets = DungeonRoomAssets::Probe(*path)) {
            for (const DungeonRoomAssets::CorridorLink& link : assets->corridorLinks) {
                controls.insert_or_assign(link.corridorId, link.blockedByRoomId);
            }
        }
    }
    for (const DungeonRoomInfo& room : layout.rooms) {
        if (room.roomType != 1 || room.roomId.empty()) continue;
        const Object* root = RoomObject(room.roomId);
        DungeonCorridorBlocker* blocker =
            root ? root->FindInChildren<DungeonCorridorBlocker>(Include::Inactive) : nullptr;
        if (!blocker) continue;
        if (!IsBlank(blocker->blockedByRoomId)) {
            controls.insert_or_assign(room.roomId, blocker->blockedByRoomId);
        } else if (const auto found = controls.find(room.roomId); found != controls.end()) {
            blocker->blockedByRoomId = found->second;
        }
        // A corridor with no controlling room starts open. A controlled one starts closed, and
        // ApplyRoomState opens it when that room's state allows.
        blocker->Apply(!blocker->blockedByRoomId.empty());
    }
    // The gates look corridors up by the layout's own ids, so each takes its control whatever its case.
    CorridorControls byRoom;
    for (const DungeonRoomInfo& room : layout.rooms) {
        if (const auto found = controls.find(room.roomId); found != controls.end()) {
            byRoom.insert_or_assign(room.roomId, found->second);
        }
    }
    ClientGridData::ConfigureProjectileCorridors(layout.rooms, byRoom);
}

void DungeonClientRegistry::PlaceMap(const DungeonLayoutMsg& layout) {
    // Captured before the map joins the list, so the map is not part of its own picture. Without a
    // photo the layout's map prefab is used, and failing that "Карта" in the first room's folder.
    Object* map = DungeonFloorPhoto::Capture(_spawnedDungeonObjects);
    if (!map) {
        std::string path = layout.mapPrefabPath;
        if (path.empty() && !layout.rooms.empty()) {
            if (const std::string folder = FolderOf(layout.rooms.front().prefabName); !folder.empty()) {
                path = folder + "/Карта";
            }
        }
        if (!path.empty()) map = SpawnRoom(path, Vec3(0));
    }
    if (!map) return;
    map->SetName("Карта");
    // If the project has no such layer, -1 reaches SetLayerRecursively, which then leaves the
    // layers as they are.
    SetLayerRecursively(map, Layers::Find("MiniMap").value_or(-1));
    _spawnedDungeonObjects.emplace_back(*map);
    _roomObjects.insert_or_assign(std::string(kMapKey), Ref<Object>(*map));
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    if (Object* mapCamera = players ? players->mapCameraObj.Get() : nullptr) {
        Service<MapsOutlet>().StartNewScene(*mapCamera);
    }
}

// Rooms

Object* DungeonClientRegistry::SpawnRoom(std::string_view key, Vec3 position) {
    Object* room = DungeonRoomData::Instantiate(key, position);
    if (!room) {
        if (const Asset<Template> packed = Resources::Probe<Template>(key)) room = &packed->Instantiate(position);
    }
    if (room) AlignRoomInteractiveDepth(*room);
    return room;
}

void DungeonClientRegistry::AlignRoomInteractiveDepth(Object& room) {
    const std::vector<SpriteRenderer*> renderers = AllBelow<SpriteRenderer>(room);
    Service<EditorOutlet>().AttachRoomPanels(room, renderers);
    const int32_t houses = SortingLayers::IdOf("Дома");
    for (SpriteRenderer* renderer : renderers) {
        Object& object = renderer->Owner();
        // Renderers without a sprite are passed over, since the depth below is taken from the
        // drawn bounds.
        if (!renderer->GetSprite() ||
            std::ranges::find(kDepthSortedNames, object.Name()) == std::end(kDepthSortedNames))
            continue;
        // The pieces get the same layer and order, which leaves z to tell them apart. It follows
        // the sprite's lowest edge: a bottom at y = 4 gives z = 4 * kDepthPerUnit, with x and y
        // unchanged.
        renderer->SetSortingLayerId(houses);
        renderer->SetSortingOrder(0);
        renderer->SetSortPoint(SpriteSortPoint::Pivot);
        const Vec3 at = object.Position();
        object.SetPosition(Vec3(at.x, at.y, renderer->WorldBounds().min.y * WorldDepthSurface::kDepthPerUnit));
    }
    // What of the room stands among the players, its trees and the walls beside its doorways, turns see-through over
    // the player as a location's scenery does. A room comes after its scene has loaded and has no colliders for a
    // zone to follow, so each piece takes the outline of what its sprite draws.
    for (SpriteRenderer* renderer : renderers) {
        Object& object = renderer->Owner();
        if (!renderer->GetSprite() || renderer->SortingLayerId() != houses || object.Layer() == WorldLayers::kOpaque ||
            object.Get<DecorTransparencyZone>() || object.FindInParents<WorldActorDepth>(Include::Inactive))
            continue;
        object.Add<DecorTransparencyZone>().baked = true;
    }
}

void DungeonClientRegistry::SetLayerRecursively(Object* object, int layer) {
    if (!object || layer < 0) return;
    object->VisitTree(Include::Inactive, [layer](Object& each) {
        each.SetLayer(layer);
        // False lets the walk go on, so the whole tree is visited.
        return false;
    });
}

void DungeonClientRegistry::HandleRoomsSnapshot(const DungeonRoomsStateSnapshot& snapshot) {
    if (snapshot.sessionId != _currentSessionId) return;
    for (const DungeonRoomStateEntry& entry : snapshot.roomStates) RememberRoomState(entry.roomId, entry.state);
}

void DungeonClientRegistry::HandleRoomState(const DungeonRoomStateMsg& message) {
    if (message.sessionId != _currentSessionId) return;
    RememberRoomState(message.roomId, message.state);
    // Announced for a single state message but not for a snapshot, so receiving the whole list
    // does not announce rooms cleared earlier.
    if (message.state == DungeonRoomState::Cleared) {
        Log::Info("[Dungeon] Комната '{}' ЗАЧИЩЕНА — двери открыты!", message.roomId);
        if (DungeonUI* window = DungeonUI::Instance.Get()) window->ShowRoomCleared(message.roomId);
    }
}

// Storing comes first and is unconditional. Before the rooms stand this is all that happens, and
// the placement coroutine applies the stored states at its end.
void DungeonClientRegistry::RememberRoomState(const std::string& roomId, DungeonRoomState state) {
    if (roomId.empty()) return;
    _roomStates.insert_or_assign(roomId, state);
    if (_roomsReady) ApplyRoomState(roomId, state);
}

// NotEntered leaves everything as placed. Active locks the room's doors and its projectile
// corridor; other states unlock them and open the corridors this room controls. So "r2" turning
// Active shuts its doors, and turning Cleared also opens each corridor whose blockedByRoomId is
// "r2".
void DungeonClientRegistry::ApplyRoomState(const std::string& roomId, DungeonRoomState state) {
    if (state == DungeonRoomState::NotEntered || roomId.empty()) return;
    const bool blocked = state == DungeonRoomState::Active;
    ClientGridData::SetProjectileCorridorState(roomId, blocked);
    if (const Object* room = RoomObject(roomId)) {
        for (DungeonDoorBlocker* door : AllBelow<DungeonDoorBlocker>(*room)) door->SetLocked(blocked);
    }
    if (blocked) return;
    // Corridors are never closed again on this path.
    for (DungeonCorridorBlocker* corridor : Scenes::FindComponents<DungeonCorridorBlocker>()) {
        if (corridor->blockedByRoomId == roomId) corridor->Apply(false);
    }
}

// Completion, exit and progress

void DungeonClientRegistry::HandleCompletionReward(const DungeonCompletionRewardMsg& reward) {
    _pendingReward = reward;
    Log::Info("[Dungeon] Данж пройден! Золото={} Опыт={} Время={}с", reward.goldRewarded, reward.expRewarded,
              reward.timeSeconds);
    for (DungeonStartRoomView* start : Scenes::FindComponents<DungeonStartRoomView>()) start->Owner().SetActive(false);
}

void DungeonClientRegistry::HandleExit(const DungeonExitMsg& exit) {
    // Stopped before anything is reset, or a placement still waiting could go on to build rooms
    // and mark them ready after the exit.
    _placeRoomsCoroutine.Stop();
    _placeRoomsCoroutine = {};
    // Session 0 clears the remembered states and makes late messages of the finished run fail the
    // session check.
    SetSession(0);
    _pendingReward.reset();
    // The placed objects go with the scene, or with the next placement.
    _roomObjects.clear();
    ClientGridData::SetDungeonGrid(std::string());
    Log::Info("[Dungeon] Выход — сервер вернёт к ({},{})", exit.returnX, exit.returnY);
}

void DungeonClientRegistry::HandleProgress(const DungeonProgressMsg& progress) {
    // The list is replaced as a whole and kept even while no window exists to show it.
    _dungeonProgress = progress.dungeons;
    if (DungeonUI* window = DungeonUI::Instance.Get()) window->ApplyAllProgress(_dungeonProgress);
}

// Just asks. Local state is cleaned up in HandleExit, once the server confirms.
void DungeonClientRegistry::RequestExit() {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendDungeonExitRequest();
}

void DungeonClientRegistry::HandleFloorContent(const DungeonFloorContentMsg& content) {
    if (content.sessionId != _currentSessionId) return;
    // Success makes HasCachedFloor true, which the waiting placement polls each frame. After
    // rejected data it waits out its time and falls back to packed resources.
    if (!DungeonRoomData::InstallFloorContent(content.contentKey, content.contentVersion, content.roomsBytes,
                                              content.gridBytes)) {
        Log::Warning("[Dungeon] Сервер прислал некорректные данные этажа '{}'", content.contentKey);
        return;
    }
    Log::Info("[Dungeon] Данные этажа получены от сервера: {}, {} байт комнат", content.contentKey,
              content.roomsBytes.size());
}

// The advert's double reward

void DungeonClientRegistry::RequestAdDoubleReward() {
    // One loop at a time, and only within a session. The id is handed over by value, so the claim
    // goes on for the same run after HandleExit has set the current session to 0.
    if (_currentSessionId <= 0 || _adClaimLoopRunning) return;
    StartRoutine(AdDoubleClaimLoop(_currentSessionId));
}

Routine DungeonClientRegistry::AdDoubleClaimLoop(int32_t sessionId) {
    _adClaimLoopRunning = true;
    const double giveUpAt = Time::RealNow() + kClaimGiveUpSeconds;
    double delay = kClaimFirstDelaySeconds;
    while (Time::RealNow() < giveUpAt) {
        if (TcpGameClient* client = TcpGameClient::Instatnce.Get(); client && client->IsConnected()) {
            // Cleared before sending, so an answer to an earlier attempt is not taken for this
            // one.
            _adClaimResponded = false;
            client->SendDungeonAdDoubleRewardRequest(sessionId);
            const double respDeadline = Time::RealNow() + kClaimResponseSeconds;
            while (Time::RealNow() < respDeadline) {
                co_await NextFrame();
                // Any answer ends the loop, a refusal included; only silence leads to another
                // attempt.
                if (_adClaimResponded) {
                    _adClaimLoopRunning = false;
                    co_return;
                }
            }
        }
        // A response that comes during this wait is not looked at: the next attempt asks again.
        const double waitUntil = Time::RealNow() + delay;
        co_await Until([waitUntil] { return Time::RealNow() >= waitUntil; });
        // Unanswered attempts are followed by delays of 3, 4.5, 6.75, 10.125 and then 12 s, since
        // 15.19 exceeds the cap. The delay also grows while the client is disconnected and nothing
        // is sent.
        delay = std::min(delay * kClaimDelayGrowth, kClaimLongestDelaySeconds);
    }
    // Must be cleared on both ways out of the loop, or RequestAdDoubleReward would refuse later
    // claims.
    _adClaimLoopRunning = false;
}

void DungeonClientRegistry::HandleAdDoubleRewardResponse(const DungeonAdDoubleRewardResponse& response) {
    // Set before looking at the result, so that a refusal stops the claim loop as well.
    _adClaimResponded = true;
    if (response.success) {
        Log::Info("[Dungeon] Реклама: получено gold={} exp={}", response.goldBonus, response.expBonus);
        if (DungeonUI* window = DungeonUI::Instance.Get()) {
            window->ShowDoubleRewardConfirmed(response.goldBonus, response.expBonus);
        }
    } else {
        Log::Warning("[Dungeon] Реклама: ошибка — {}", response.error);
        if (DungeonUI* window = DungeonUI::Instance.Get()) window->ShowError(response.error);
    }
}

// Diagnostics

void DungeonClientRegistry::LogRoomsDiagnostics() const {
    int live = 0;
    int destroyed = 0;
    int inactiveRoots = 0;
    int inactiveChildren = 0;
    int disabledRenderers = 0;
    const Object* first = nullptr;
    for (const auto& [roomId, room] : _roomObjects) {
        if (roomId == kMapKey) continue;
        // A reference that no longer holds its object is counted as destroyed, and nothing further
        // is read from it.
        if (!room) {
            ++destroyed;
            continue;
        }
        ++live;
        if (!first) first = room.Get();
        if (!room->IsActive()) ++inactiveRoots;
        room->VisitTree(Include::Inactive, [&](const Object& each) {
            // Looks at each object's own switch, so one switched-off parent does not make all its
            // children count.
            if (!each.IsActiveSelf()) ++inactiveChildren;
            for (const Renderer* renderer : each.GetAll<Renderer>()) {
                if (!renderer->IsEnabled()) ++disabledRenderers;
            }
            return false;
        });
    }
    // Taken from the first live room met in the lookup, which need not be the layout's first.
    // Logged beside the active scene, the camera's position and its mask, it helps tell rooms in
    // the wrong scene from rooms the camera does not show.
    const Scene* scene = first ? first->GetScene() : nullptr;
    const Camera* camera = Camera::Main();
    const std::string room0 =
        first ? fmt::format("({:.1f},{:.1f},{:.1f})", first->Position().x, first->Position().y, first->Position().z)
              : "-";
    const std::string cameraAt = camera ? fmt::format("({:.1f},{:.1f},{:.1f})", camera->Owner().Position().x,
                                                      camera->Owner().Position().y, camera->Owner().Position().z)
                                        : "NULL";
    Log::Info(
        "[Dungeon][Diag] комнат живых={} уничтожено={} выкл.корней={} выкл.детей={} выкл.рендереров={} сцена='{}' "
        "активная='{}' room0={} камера={} маска={}",
        live, destroyed, inactiveRoots, inactiveChildren, disabledRenderers, scene ? scene->Name() : "-",
        Scenes::Active().Name(), room0, cameraAt, camera ? camera->CullingMask() : 0);
}

}  // namespace cinder
