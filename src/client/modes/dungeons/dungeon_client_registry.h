#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine_set.h"
#include "shared/protocol/messages/modes/dungeon.h"

namespace cinder {

class Scene;

/// The client half of an instanced dungeon run. It holds the session, asks for the floor's layout once the dungeon
/// scene is active, makes sure the floor's files are cached, places the rooms, turns room states into locked doors and
/// open corridors, keeps the completion reward and the progress list, and claims the advert's double reward. It lives
/// on the client root, so it outlives scene changes.
class DungeonClientRegistry final : public Component {
public:
    static void Describe(TypeBuilder<DungeonClientRegistry>& type);
    static inline Ref<DungeonClientRegistry> Instance;

    /// The key under which the floor's map object is kept among the rooms.
    static constexpr std::string_view kMapKey = "__map__";
    static constexpr int kDungeonSceneBuildIndex = 22;

    int dungeonSceneBuildIndex = kDungeonSceneBuildIndex;

    /// 0 while the player is in no dungeon.
    int32_t CurrentSessionId() const { return _currentSessionId; }
    /// The completion reward of the run, kept from the server's grant until the exit.
    const std::optional<DungeonCompletionRewardMsg>& PendingReward() const { return _pendingReward; }
    const std::vector<DungeonProgressEntry>& DungeonProgress() const { return _dungeonProgress; }
    /// The last known state of a room of this session.
    std::optional<DungeonRoomState> RoomState(std::string_view roomId) const;
    bool RoomsReady() const { return _roomsReady; }
    /// The placed room of that id, or the floor's map under `kMapKey`.
    Object* RoomObject(std::string_view roomId) const;

    void RequestExit();
    /// Starts claiming the advert's double reward for this session, unless a claim is running or there is no session.
    void RequestAdDoubleReward();
    bool IsAdClaimRunning() const { return _adClaimLoopRunning; }

    /// The scene that the dungeon's hooks take for the dungeon: build index 22, or a name that says so.
    bool IsDungeonScene(const Scene& scene) const;

    /// Builds a room from its floor's room file, else from the packed template at `key`; null when neither exists.
    static Object* SpawnRoom(std::string_view key, Vec3 position);
    /// Sets the layer on the object and all below it; nothing for a negative layer.
    static void SetLayerRecursively(Object* object, int layer);

    // The server's messages.
    void HandleEnterResponse(const DungeonEnterResponse& response);
    void HandleLayout(const DungeonLayoutMsg& layout);
    void HandleFloorContent(const DungeonFloorContentMsg& content);
    void HandleExit(const DungeonExitMsg& exit);
    void HandleRoomState(const DungeonRoomStateMsg& message);
    void HandleRoomsSnapshot(const DungeonRoomsStateSnapshot& snapshot);
    void HandleProgress(const DungeonProgressMsg& progress);
    void HandleCompletionReward(const DungeonCompletionRewardMsg& reward);
    void HandleAdDoubleRewardResponse(const DungeonAdDoubleRewardResponse& response);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnActiveSceneChanged(Scene& next);
    bool HasLiveRooms() const;
    void SetSession(int32_t id);

    Routine RequestLayoutAfterSceneLoad();
    Routine PlaceRoomsCoroutine(DungeonLayoutMsg layout);
    Routine UnloadReleasedFloorAssets();
    Routine AdDoubleClaimLoop(int32_t sessionId);

    void DestroySpawnedDungeonObjects();
    void PlaceWalkGrid(const std::string& floorDir, const std::string& contentKey);
    void ConfigureCorridors(const DungeonLayoutMsg& layout, const std::string& floorDir);
    void PlaceMap(const DungeonLayoutMsg& layout);
    static void AlignRoomInteractiveDepth(Object& room);

    void RememberRoomState(const std::string& roomId, DungeonRoomState state);
    void ApplyRoomState(const std::string& roomId, DungeonRoomState state);
    void LogRoomsDiagnostics() const;

    int32_t _currentSessionId = 0;
    std::optional<DungeonCompletionRewardMsg> _pendingReward;
    std::vector<DungeonProgressEntry> _dungeonProgress;
    /// Placed rooms by room id, byte by byte, and the map under `kMapKey`.
    std::map<std::string, Ref<Object>, std::less<>> _roomObjects;
    std::vector<Ref<Object>> _spawnedDungeonObjects;
    RoutineHandle _placeRoomsCoroutine;
    /// "<contentKey>@<contentVersion>" of the last content request sent.
    std::string _contentRequestKey;
    std::map<std::string, DungeonRoomState, std::less<>> _roomStates;
    bool _roomsReady = false;
    bool _adClaimLoopRunning = false;
    bool _adClaimResponded = false;
};

}  // namespace cinder
