#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/math.h"
#include "base/ref.h"
#include "client/player/snapshot_clock.h"
#include "client/player/view/player_view.h"
#include "client/world/registry/world_registry.h"
#include "engine/assets/asset.h"
#include "engine/scene/routines/routine_set.h"
#include "shared/protocol/message_id.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/player/player_state.h"
#include "shared/protocol/payload.h"

namespace cinder {

struct CombatTarget;
struct ItemScriptblObjectsOnline;
class IGameClientSender;
class Canvas;
class Image;
class InventoryUI;
class Renderer;
class PlayerInputClient;
class Scene;
class Sprite;
class Transform;
struct LoginOkMsg;
struct NotificationMsg;
struct PlayerFloatTextMsg;

/// The players of the current location and the owner's own state. The connection hands it player and owner messages
/// undecoded; it queues them and applies them in its own frame step. One `PlayerView` per connection id, made from a
/// template under "Prefabs/Игрок"; public information, vitals, looks and lights are cached so that a view made later
/// starts with them.
///
/// Its duties are split over several files: dispatch (this one's .cpp), the player tables, the owner's state and the
/// location load after login.
class PlayerClientRegistry final : public WorldRegistry<PlayerStateNet, PlayerView> {
public:
    static void Describe(TypeBuilder<PlayerClientRegistry>& type);

    /// The registry in use: every instance claims it when created, so the newest wins.
    static inline Ref<PlayerClientRegistry> Instance;

    PlayerClientRegistry();
    ~PlayerClientRegistry() override;

    // Dispatch --------------------------------------------------------------------------------------------------------

    /// Safe from any thread; the message is applied in the next frame step.
    void EnqueueMessage(MessageId id, PayloadView payload);
    /// Applies the waiting messages now, in the order they came. A handler of a later message calls it first when it
    /// reads the owner's state, which the messages before it may have changed. Does nothing while they are applied.
    void RunQueuedActions();
    void DispatchOnMainThread(MessageId id, PayloadView payload);
    void HandlePlayerFloatText(const PlayerFloatTextMsg& msg);
    /// Sends the local movement direction, if connected.
    void SendPlayerInput(Vec2 dir);

    // The local player ------------------------------------------------------------------------------------------------

    PlayerView* LocalView() const { return _localView.Get(); }
    /// The local player's view, or null while there is no registry or no local player.
    static PlayerView* LocalPlayerView() { return Instance ? Instance->LocalView() : nullptr; }
    /// Whether the local player's VIP runs, by the server's time of the last snapshot, else by this machine's.
    static bool HasActiveVip();
    void SetLocalView(PlayerView* view) { _localView = view; }
    /// The input component of the local view, or null without one.
    PlayerInputClient* LocalInput() const;
    /// Whether the local player lies downed or dead: he then neither reloads nor attacks.
    bool IsLocalPlayerFallen() const;
    /// Whether the local player is dead: the death panel stands, or the server tells him without health.
    bool IsLocalPlayerDead() const;
    /// 0 until the server has assigned one.
    int32_t LocalConnectionId = 0;

    // Player tables ---------------------------------------------------------------------------------------------------

    static constexpr double SyncHardResetThresholdSeconds = SnapshotClock::kHardResetSeconds;

    PlayerView* GetPlayerView(int32_t connectionId) const { return Find(connectionId); }
    /// The health of a player of this location as everybody may see it, or null while it has not come.
    const PlayerPublicVitalsState* PublicVitalsOf(int32_t connectionId) const {
        const auto found = _publicVitals.find(connectionId);
        return found == _publicVitals.end() ? nullptr : &found->second;
    }
    double ServerToLocal(double serverTime) const { return _clock.ToLocal(serverTime); }
    PlayerView* UpsertGetView(const PlayerStateNet& state, bool& created) { return Upsert(state, created); }
    void RemoveView(int32_t id) { Despawn(id); }
    void ClearAll();
    void RepaintAllHealthBars();

    const std::map<int32_t, PlayerPublicInfoState>& PublicInfo() const { return _publicInfo; }
    /// The name that a player goes by with the server and the others, which his plate may not show, as an
    /// administrator's shows his title; the plate's text while no name has come.
    std::string NameOf(const PlayerView& view) const;

    std::string prefabResourcePath = "Prefabs/Игрок";
    Asset<Template> defaultPlayerViewPrefab;

    // Owner state -----------------------------------------------------------------------------------------------------

    void HandleOwnerCoreSnapshot(const OwnerCoreSnapshotMsg& msg);
    void SetPlayerAdministrator(int32_t v);
    void SetName(std::string_view newName);
    void SetLevel(int32_t v);
    void SetExperience(int32_t v);
    void SetMaxExperience(int32_t v);
    void SetSkillPoints(int32_t v);
    void SetHealth(float v);
    void SetMaxHealth(float v);
    void SetRegenHealch(float v);
    void SetArmore(int32_t v);
    void SetDamage(int32_t v);
    void SetSpeed(float v);
    /// The speed that the server last gave the owner, from his core state or his snapshot entry.
    void SetServerSpeed(float v);
    /// The figure shown again when an attack, which slows the owner for a while, ends.
    float ServerSpeed() const { return _serverSpeed; }
    void SetMony(int32_t v);
    void SetSlotFast_1(std::string_view v);
    void SetSlotFast_2(std::string_view v);
    void SetSlotFast_3(std::string_view v);
    void SetSlotFast_4(std::string_view v);
    void SetTransportSlot(std::string_view v);
    void SetCompanionSlot(std::string_view v);
    void SetDistAtak(float v) { distAtak = v; }
    /// "1 234", "1.5m", "2b", in the player's language.
    static std::string FormatMoney(int32_t money);
    /// Writes the inventory's statistics block when the window is new or a value changed behind its back.
    void RefreshOwnerStatsUiIfNeeded();
    void ApplyLocalDataToView(PlayerView* view);
    /// The icon of an equipment slot of the inventory window, or null.
    static Image* TryGetEquipmentSlotImage(int slotIndex);

    int32_t PlayerAdministrator() const { return playerAdministrator; }
    const std::string& NickName() const { return nickName; }
    int32_t Level() const { return level; }
    int32_t Experience() const { return experience; }
    int32_t MaxExperience() const { return maxExperience; }
    int32_t SkillPoints() const { return skillPoints; }
    float Healch() const { return healch; }
    float MaxHealth() const { return maxHealth; }
    float RegenHealch() const { return regenHealch; }
    int32_t Armore() const { return armore; }
    int32_t Damage() const { return damage; }
    float Speed() const { return speed; }
    int32_t Mony() const { return mony; }
    float DistAtak() const { return distAtak; }
    bool CaptureModeAvailableNow() const { return _captureModeAvailableNow; }

    int32_t playerAdministrator = 0;  ///< 0 for a player; 1 an administrator; above 0 a moderator.
    std::string nickName;
    int32_t level = 0;
    int32_t experience = 0;
    int32_t maxExperience = 0;
    int32_t skillPoints = 0;
    float healch = 0;  ///< Health.
    float maxHealth = 0;
    float regenHealch = 0;
    int32_t armore = 0;
    int32_t damage = 0;
    float speed = 0;
    int32_t mony = 0;  ///< Gold.
    float distAtak = 2;
    std::string slotFast_1, slotFast_2, slotFast_3, slotFast_4, transportSlot, companionSlot;
    /// The owner's skill levels, in the order of the wire.
    OwnerCoreState skills;
    float time_game = 0;
    int32_t day_play = 0;
    std::string data_nagrad;  ///< Begins with the date of the last daily reward.
    int32_t Education1 = 0;   ///< Not 0 once the tutorial is done.
    std::string vipEnd;
    std::string server_now;
    std::string clan_name;
    int32_t defenseParticipationTicketsUsedToday = 0;
    std::string defenseParticipationTicketsDate;
    int32_t defenseUnlockedFloor = 1;

    // Combat and play state that other parts share
    // ---------------------------------------------------------------------

    std::shared_ptr<CombatTarget> blTarget;  ///< The automatic target, or the one last aimed at by hand.
    float distance_bl = 0;
    bool perezaradka = false;  ///< A reload is running.
    bool aggresiv = false;
    bool isTorchActive = false;
    bool isFaerActive = false;
    int32_t matchIdPlayer = 0;
    int32_t groupId = 0;

    // Location load ---------------------------------------------------------------------------------------------------

    static constexpr int32_t DefenseSceneId = 9;

    void HandleLoginOk(const LoginOkMsg& msg);
    static bool IsPersistentLoadInProgress() { return Loads()._persistentLoadInProgress; }
    static bool IsPersistentLoadPendingForScene(int32_t sceneId);
    void RequestInitialSnapshots();
    void PrepareForSceneBootstrap();
    void perenos_player();
    void TryFinishLoading();
    void EnsureBootstrapObjects();
    static void SuppressNextClanWarEntryPanelOnce() { Loads()._skipNextClanWarEntryPanel = true; }
    static void ConfigureClanWarEntryPanelForSceneLoad(const Scene* current, int32_t targetSceneId);

    /// The level band of the server's channel; 0 where it gave none.
    static int32_t ChannelMinLevel() { return Loads().channelMinLevel; }
    static int32_t ChannelMaxLevel() { return Loads().channelMaxLevel; }
    /// "All" without a band, else "10+" or "10-20".
    static std::string GetChannelRangeDisplay();
    static bool HasChannelBand() { return ChannelMinLevel() >= 1 || ChannelMaxLevel() > 0; }

    // The server's clock, the world boss and the daily allowances of defense -----------------------------------------

    static constexpr int32_t DefenseDailyParticipationTickets = 3;
    static constexpr int32_t DefenseTicketResetUtcOffsetHours = 3;

    /// From the first owner snapshot on; later ones change nothing.
    void CaptureServerTimeSync(std::string_view serverNow);
    /// "+2 ч" as the server is ahead of the device's clock, in Moscow time; "—" while unknown.
    std::string GetServerClientTimeDiffDisplay() const;
    DateTime GetApproxServerUtcNow() const;
    void ApplyWorldBossStatus(bool alive, std::string_view locationName, int32_t secondsUntilSpawn, int32_t kind);
    bool WorldBossAlive() const { return _worldBossAlive; }
    const std::string& WorldBossLocationName() const { return _worldBossLocationName; }
    int32_t WorldBossKind() const { return _worldBossKind; }
    bool WorldBossStatusReceived() const { return _worldBossReceivedRealtime >= 0; }
    int32_t WorldBossSecondsUntilSpawn() const;
    int32_t GetDefenseParticipationTicketsRemaining();
    void ConsumeDefenseParticipationTicketLocal();
    void NormalizeDefenseParticipationTicketsLocal();
    std::string GetDefenseTicketDayKeyLocal() const;
    int32_t GetDefenseUnlockedFloor() const;
    void SetDefenseUnlockedFloor(int32_t value);

    // The player's power ----------------------------------------------------------------------------------------------

    struct PlayerPowerBreakdown {
        int32_t Skills = 0;
        int32_t ClanSkills = 0;
        int32_t Equipment = 0;
        std::string EquipmentDetails;

        int32_t Total() const { return std::max(0, WrappingAdd(WrappingAdd(Skills, ClanSkills), Equipment)); }
    };
    int32_t CalculatePlayerPower() const { return CalculatePlayerPowerBreakdown().Total(); }
    PlayerPowerBreakdown CalculatePlayerPowerBreakdown() const;
    static int32_t GetEquipmentPower(const ItemScriptblObjectsOnline* item);

    int32_t versionServer = 0;

    // Spectating ------------------------------------------------------------------------------------------------------

    /// A defense player who is out watches the others until he respawns; `duration` is the time shown till then.
    void StartDefenseSpectator(int32_t followPlayerId, float duration);
    void StopDefenseSpectator();
    void SwitchToNextDefenseSpectatorTarget();
    void SwitchToPrevDefenseSpectatorTarget();
    bool IsDefenseSpectating() const { return _defenseSpectator; }
    int32_t SpectatorTargetId() const { return _spectatorTargetId; }
    float SpectatorTimeLeft() const { return _spectatorTimeLeft; }

private:
    void RebuildDefenseSpectatorCandidates();
    void SelectFirstSpectatorTarget();
    void UpdateDefenseSpectator();
    void SwitchDefenseSpectatorTarget(int step);
    /// The administrator's watch of another player; true ends the frame step.
    bool UpdateAdminSpectate();
    void HideLocalForAdminSpectate();
    void RestoreAdminSpectateHidden();

    /// The inventory's statistics block as it was written last.
    Ref<InventoryUI> _statsUiInstance;
    std::string _statNick;
    int32_t _statLevel = 0, _statExperience = 0, _statMaxExperience = 0, _statArmore = 0, _statDamage = 0,
            _statMony = 0;
    float _statHealch = 0, _statMaxHealth = 0, _statSpeed = 0, _statRegenHealch = 0;
    bool _statsApplied = false;
    float _serverSpeed = 0;

    bool _defenseSpectator = false;
    int32_t _spectatorTargetId = 0;
    float _spectatorTimeLeft = 0;
    std::vector<int32_t> _defenseSpectatorCandidates;
    std::vector<Ref<Renderer>> _adminSpectateHiddenRenderers;
    std::vector<Ref<Canvas>> _adminSpectateHiddenCanvases;
    double _adminSpectateNextHideAt = 0;
    bool _adminSpectateWasActive = false;

    bool _serverTimeCaptured = false;
    std::string _serverTimeStartRaw;
    bool _serverTimeStartParsed = false;
    DateTime _serverTimeStart;
    double _serverTimeStartRealtime = 0;
    bool _worldBossAlive = false;
    std::string _worldBossLocationName;
    int32_t _worldBossSecondsAtReceipt = 0;
    double _worldBossReceivedRealtime = -1;
    int32_t _worldBossKind = 0;

public:
    std::string prefabCanvasPath = "CanvasOnline";
    std::string prefabCameraPath = "Camera";
    std::string prefabMapCameraPath = "Map Camera";
    Ref<Object> canvasObj;
    Ref<Object> cameraObj;
    Ref<Object> mapCameraObj;

    // The bare character, which the views and the character menu dress.

    Asset<Sprite> Sprite_body, Sprite_body_lp, Sprite_body_pp, Sprite_body_lpp, Sprite_body_ppp, Sprite_body_t,
        Sprite_body_ll, Sprite_body_pl, Sprite_body_lg, Sprite_body_pg, Sprite_body_ln, Sprite_body_lb, Sprite_body_pn,
        Sprite_body_pb, Sprite_w;

private:
    /// What outlives a single registry: the login loads run on the connection's object and may find another registry
    /// in the scene they bring up.
    struct LoadState {
        int32_t _persistentLoadRequestId = 0;
        bool _persistentLoadInProgress = false;
        int32_t _persistentLoadTargetScene = -1;
        /// The connection whose login started the running load.
        int32_t _persistentLoadConnectionId = 0;
        bool _skipNextClanWarEntryPanel = false;
        int32_t channelMinLevel = 0;
        int32_t channelMaxLevel = 0;
    };
    static LoadState& Loads();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    // The table hooks of `WorldRegistry`.
    int32_t IdOf(const PlayerStateNet& s) const override { return s.connectionId; }
    std::string_view TemplateFor(const PlayerStateNet& s) const override;
    Asset<Template> ResolveTemplate(const PlayerStateNet& s) override;
    void Apply(PlayerView&, const PlayerStateNet&, bool) override {}
    Vec3 PlaceFor(const PlayerStateNet& s) const override { return {s.x, s.y, 0}; }
    Object* ParentFor(const PlayerStateNet& s) const override;
    void OnCreated(PlayerView& view, const PlayerStateNet& s) override;
    void OnRemoving(int32_t id, PlayerView& view) override;
    bool EmptiesItself() const override { return true; }

    // Dispatch.
    void HandleNotification(const NotificationMsg& msg);
    void HandleHeadMessage(int32_t targetConnectionId, std::string_view message);
    void LoadBareBodySprites();
    bool CanSend() const;

    // Player tables.
    void HandlePlayerFullSnapshot(const PlayerFullSnapshotMsg& msg);
    void HandlePlayerDelta(const PlayerDeltaMsg& msg);
    void ApplyEntry(const PlayerStateNet& entry, double serverTime, bool refreshRider);
    void BindLocalIfNeeded(const PlayerStateNet& s, PlayerView& view);
    void ApplyCachedPublicToView(int32_t id, PlayerView* view);
    void HandlePublicInfoSnapshot(const PlayerPublicInfoSnapshotMsg& msg);
    void HandlePublicInfoDelta(const PlayerPublicInfoDeltaMsg& msg);
    void HandlePublicVitalsSnapshot(const PlayerPublicVitalsSnapshotMsg& msg);
    void HandlePublicVitalsDelta(const PlayerPublicVitalsDeltaMsg& msg);
    void HandlePublicAppearanceSnapshot(const PlayerPublicAppearanceSnapshotMsg& msg);
    void HandlePublicAppearanceDelta(const PlayerPublicAppearanceDeltaMsg& msg);
    void HandleLightDelta(const PlayerLightDeltaMsg& msg);
    Asset<Template> LoadPlayerPrefab(std::string_view name);
    /// Resets what a new load must gather again; `ClearAll` also forgets the connection id.
    void ResetTables();

    // Owner state.
    void ApplySlot(std::string& field, std::string_view value, int slotIndex);
    void WriteHealthTexts();

    // Location load.
    static Routine LoadGameAndRequestStatePersistent(int32_t idScene, int32_t myConnectionId, int32_t serverVersion,
                                                     int32_t requestId);
    Routine LoadGameAndRequestState(int32_t idScene);
    Routine RebindSceneRuntimeDelayed();
    Routine DeferredEnvironmentSnapshots();
    void RecoverMissingOwnerView();
    void RebindSceneRuntime();
    void RequestDeferredBootstrapData();
    void RequestDeferredEnvironmentSnapshots();
    void ResetLoadFlags();

    Ref<PlayerView> _localView;
    std::unique_ptr<IGameClientSender> _sender;

    /// A message waiting for the registry's update. The first `_queuedCount` of `_mainThreadQueue` wait; the rest, and
    /// the handled ones, keep their memory for the next messages.
    struct Queued {
        MessageId id{};
        Payload payload;
    };
    std::mutex _queueLock;
    std::vector<Queued> _mainThreadQueue;
    size_t _queuedCount = 0;
    std::vector<Queued> _dispatching;
    bool _runningQueue = false;
    PlayerDeltaMsg _delta;  ///< Read again for every delta.

    SnapshotClock _clock;
    std::map<int32_t, PlayerPublicInfoState> _publicInfo;
    std::map<int32_t, PlayerPublicVitalsState> _publicVitals;
    std::map<int32_t, PlayerPublicAppearanceState> _publicAppearance;
    std::map<int32_t, uint8_t> _lightCache;
    std::map<int32_t, double> _hiddenAtServerTime;
    std::map<std::string, Asset<Template>, std::less<>> _prefabCache;

    bool _captureModeAvailableNow = false;
    bool _hasOwnerCore = false;
    bool _hasWorldSnapshot = false;
    bool _loadingFinished = false;
    bool _deferredBootstrapRequested = false;
    bool _deferredEnvironmentSnapshotsRequested = false;
    RoutineHandle _deferredEnvironmentSnapshotsCoroutine;
    double _nextMissingOwnerRequest = 0;
};

}  // namespace cinder
