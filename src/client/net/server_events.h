/*
 * Gathers the signals through which the client tells the rest of the game what the server sent and
 * what became of the connection. Apart from the connection, login and notice signals at the top, a
 * signal carries one protocol message struct. Things that are tracked over time come as a family:
 * a full snapshot, joined by deltas, spawns or despawns where the kind has them. The families
 * differ in which of these they offer, so a listener that keeps its own copy of the state has to
 * check which signals its kind needs.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/signal.h"
#include "shared/protocol/messages/fwd.h"

namespace cinder {

/// The events of `TcpGameClient`. Subscriptions last through reconnects, transfers and demo playback.
struct ServerEvents {
    // A handler of these two that throws loses only its own work.
    Signal<> OnConnected;
    /// After a failed connect, a loss, or a close that another connection will follow; not on leaving the game.
    Signal<> OnDisconnected;

    /// The server's code, which is 0 for a refusal, and its text.
    Signal<int32_t, std::string> OnAuthResult;
    /// Likewise; also raised for a login that failed on this side.
    Signal<int32_t, std::string> OnLoginUserResult;
    /// A notice from the server, in its own words, which `NoticeText::FromServer` shows in the player's language.
    Signal<std::string> OnClientInformation;

    // Creatures, allies and companions.
    Signal<NpcFullSnapshotMsg> OnNpcFullSnapshot;
    // NPCs have the fullest family: snapshot, delta, spawn and despawn. A listener that keeps its
    // own list and skips one of them falls out of step until the next snapshot.
    Signal<NpcDeltaMsg> OnNpcDelta;
    Signal<NpcSpawnMsg> OnNpcSpawn;
    Signal<NpcDespawnMsg> OnNpcDespawn;
    Signal<NpcFloatTextMsg> OnNpcFloatText;
    Signal<NpcBossMapSnapshotMsg> OnNpcBossMapSnapshot;
    // Allies repeat the NPC family with message types of their own, so a handler for the NPC
    // signals hears nothing of them.
    Signal<AllyNpcFullSnapshotMsg> OnAllyNpcFullSnapshot;
    Signal<AllyNpcDeltaMsg> OnAllyNpcDelta;
    Signal<AllyNpcSpawnMsg> OnAllyNpcSpawn;
    Signal<AllyNpcDespawnMsg> OnAllyNpcDespawn;
    Signal<AllyNpcFloatTextMsg> OnAllyNpcFloatText;
    Signal<CompanionFullSnapshotMsg> OnCompanionFullSnapshot;
    // Companions have no spawn or despawn signal in this struct; the snapshot and the deltas are
    // what a listener has to go by.
    Signal<CompanionDeltaMsg> OnCompanionDelta;
    Signal<CompanionFloatTextMsg> OnCompanionFloatText;
    Signal<CompanionCooldownStateMsg> OnCompanionCooldownState;
    Signal<CompanionLootFilterStateMsg> OnCompanionLootFilterState;
    // There is no delta beside this snapshot, so a listener has nothing smaller to apply between
    // two of them.
    Signal<PeacefulNpcSnapshotMsg> OnPeacefulNpcSnapshot;

    // Combat and effects.
    Signal<PlayerDamageMsg> OnPlayerDamage;
    Signal<PlayerFloatTextMsg> OnPlayerFloatText;
    Signal<PlayerDeathMsg> OnPlayerDeath;
    Signal<PlayShootSoundMsg> OnPlayShootSound;
    Signal<PlayReloadSoundMsg> OnPlayReloadSound;
    // Carries the same message type as the signal that starts the sound. Only the signal tells
    // start from stop, so one handler bound to both could not tell them apart by the type.
    Signal<PlayReloadSoundMsg> OnStopReloadSound;
    Signal<EntityHealthStateMsg> OnEntityHealthState;
    Signal<ActiveEffectsSnapshotMsg> OnActiveEffectsSnapshot;
    // One signal serves both a new effect and a change to a known one. A handler looks for an
    // existing entry first, or the same effect would be listed twice.
    Signal<ActiveEffectUpsertMsg> OnActiveEffectUpsert;
    Signal<ActiveEffectRemoveMsg> OnActiveEffectRemove;
    Signal<PlayerBurningMsg> OnPlayerBurning;
    Signal<NpcBurningMsg> OnNpcBurning;
    Signal<PoisonPuddleSpawnMsg> OnPoisonPuddleSpawn;
    Signal<BossStrikeWarningMsg> OnBossStrikeWarning;

    // Containers.
    Signal<CorpseFullSnapshotMsg> OnCorpseFullSnapshot;
    // Corpses, like companions, have no despawn signal; the snapshot and the delta are the two
    // sources for the list.
    Signal<CorpseDeltaMsg> OnCorpseDelta;
    Signal<CorpseTakeLootResponseMsg> OnCorpseTakeLootResponse;
    Signal<CorpseLootStartedMsg> OnCorpseLootStarted;
    // The start and the finish of looting are separate signals, so a display of looting in
    // progress needs both, or it stays up.
    Signal<CorpseLootFinishedMsg> OnCorpseLootFinished;
    Signal<StorageFullSnapshotMsg> OnStorageFullSnapshot;
    // Storages have spawn and despawn signals but no delta. What is inside them arrives apart from
    // this, through OnStorageContents.
    Signal<StorageSpawnMsg> OnStorageSpawn;
    Signal<StorageDespawnMsg> OnStorageDespawn;
    Signal<StorageContentsMsg> OnStorageContents;
    Signal<StorageCraftTotalsMsg> OnStorageCraftTotals;
    Signal<StorageActionResponseMsg> OnStorageActionResponse;
    Signal<StorageUpgradeResponseMsg> OnStorageUpgradeResponse;
    Signal<StorageLabelsMsg> OnStorageLabels;
    Signal<BackpackContentsMsg> OnBackpackContents;
    Signal<BackpackActionResponseMsg> OnBackpackActionResponse;
    Signal<RecyclerFullSnapshotMsg> OnRecyclerFullSnapshot;
    Signal<RecyclerSpawnMsg> OnRecyclerSpawn;
    Signal<RecyclerDespawnMsg> OnRecyclerDespawn;
    // The state of a recycler and its contents are two signals with two message types, so hearing
    // one does not refresh the other.
    Signal<RecyclerStateMsg> OnRecyclerState;
    Signal<RecyclerUpgradeResponseMsg> OnRecyclerUpgradeResponse;
    Signal<RecyclerContentsMsg> OnRecyclerContents;
    Signal<RecyclerActionResponseMsg> OnRecyclerActionResponse;

    // World objects and building.
    Signal<BushFullSnapshotMsg> OnBushFullSnapshot;
    Signal<BushDeltaMsg> OnBushDelta;
    // The counterpart of RequestSenders::SendBushHarvestRequest, which itself returns nothing.
    Signal<BushHarvestResponseMsg> OnBushHarvestResponse;
    Signal<BonfireFullSnapshotMsg> OnBonfireFullSnapshot;
    Signal<BonfireDeltaMsg> OnBonfireDelta;
    // Bonfires can be removed by a message of their own, unlike bushes, which have just the
    // snapshot and the delta.
    Signal<BonfireDespawnMsg> OnBonfireDespawn;
    Signal<MedicalCenterFullSnapshotMsg> OnMedicalCenterFullSnapshot;
    Signal<MedicalCenterDeltaMsg> OnMedicalCenterDelta;
    // The id of this message is also what RequestSenders::SendFenceSnapshotRequest sends to ask
    // for it, so the same id travels in both directions.
    Signal<FenceFullSnapshotMsg> OnFenceFullSnapshot;
    Signal<FenceDeltaMsg> OnFenceDelta;
    Signal<FenceDespawnMsg> OnFenceDespawn;
    Signal<FenceFloatTextMsg> OnFenceFloatText;
    Signal<WorkbenchFullSnapshotMsg> OnWorkbenchFullSnapshot;
    Signal<WorkbenchSpawnMsg> OnWorkbenchSpawn;
    Signal<WorkbenchDespawnMsg> OnWorkbenchDespawn;
    Signal<WorkbenchStateMsg> OnWorkbenchState;
    Signal<WorkbenchUpgradeResponseMsg> OnWorkbenchUpgradeResponse;
    Signal<BarrelFullSnapshotMsg> OnBarrelFullSnapshot;
    Signal<BarrelDeltaMsg> OnBarrelDelta;
    Signal<BarrelDespawnMsg> OnBarrelDespawn;
    Signal<RadioStationFullSnapshotMsg> OnRadioFullSnapshot;
    Signal<RadioStationDeltaMsg> OnRadioDelta;
    // Carries the response to PlacedBuildCountsRequestMsg; the signal's name leaves that word out.
    Signal<PlacedBuildCountsResponseMsg> OnPlacedBuildCounts;
    Signal<HomeUpgradeStateMsg> OnHomeUpgradeState;
    Signal<FishingPondsResponseMsg> OnFishingPonds;
    Signal<FireworkLaunchMsg> OnFireworkLaunch;
    Signal<SceneTransitionSnapshotMsg> OnSceneTransitionSnapshot;

    // Vehicles.
    Signal<BikeFullSnapshotMsg> OnBikeFullSnapshot;
    // Bikes have a delta and a despawn but no spawn in this family. OnBikeSpawnedForPlayer is a
    // separate message with its own type.
    Signal<BikeDeltaMsg> OnBikeDelta;
    Signal<BikeDespawnMsg> OnBikeDespawn;
    Signal<MountResponseMessage> OnMountResponse;
    Signal<DismountResponseMessage> OnDismountResponse;
    Signal<PlayerMountStateMessage> OnPlayerMountState;
    Signal<BikeSpawnedForPlayerMessage> OnBikeSpawnedForPlayer;
    Signal<BikeCooldownStateMsg> OnBikeCooldownState;
    // A passenger has a mount response but no dismount response here, while OnDismountResponse
    // uses the type that goes with the plain dismount request.
    Signal<PassengerMountResponseMsg> OnPassengerMountResponse;
    Signal<NearWaterStateMsg> OnNearWaterState;

    // Weather.
    Signal<RainToggleMsg> OnRainToggle;
    Signal<LightningSpawnMsg> OnLightningSpawn;
    Signal<SandstormToggleMsg> OnSandstormToggle;
    // Rain and acid rain toggle through different signals and types, so a listener has to track
    // them apart.
    Signal<AcidRainToggleMsg> OnAcidRainToggle;
    Signal<TimeOfDaySnapshotMsg> OnTimeOfDaySnapshot;

    // Trade.
    Signal<BuyItemResponse> OnBuyItemResponse;
    Signal<SellItemResponse> OnSellItemResponse;
    Signal<TradeInviteNotify> OnTradeInviteNotify;
    Signal<TradeStateMsg> OnTradeState;
    // An invitation, the state of a trade and its end are three signals. A trade window that
    // follows only the state would not hear of the end.
    Signal<TradeEndedMsg> OnTradeEnded;

    // Duels, dungeons, defense and capture.
    Signal<DefenseSpectatorStartedMsg> OnDefenseSpectatorStarted;
    Signal<DuelInviteNotify> OnDuelInviteNotify;
    Signal<DuelCountdownMsg> OnDuelCountdown;
    Signal<DuelEndedMsg> OnDuelEnded;
    Signal<DungeonEnterResponse> OnDungeonEnterResponse;
    Signal<DungeonLayoutMsg> OnDungeonLayout;
    Signal<DungeonFloorContentMsg> OnDungeonFloorContent;
    Signal<DungeonExitMsg> OnDungeonExit;
    Signal<DungeonRoomStateMsg> OnDungeonRoomState;
    // Covers the rooms together, where OnDungeonRoomState has a type for a single room. The names
    // differ by little, so take care which one is subscribed to.
    Signal<DungeonRoomsStateSnapshot> OnDungeonRoomsStateSnapshot;
    Signal<DungeonProgressMsg> OnDungeonProgress;
    Signal<DungeonCompletionRewardMsg> OnDungeonCompletionReward;
    Signal<DungeonAdDoubleRewardResponse> OnDungeonAdDoubleRewardResponse;
    Signal<DungeonChestOpenResponse> OnDungeonChestOpenResponse;
    Signal<DungeonChestTakeResponse> OnDungeonChestTakeResponse;
    Signal<DefenseMatchStartedMsg> OnDefenseMatchStarted;
    Signal<DefenseWaveStateMsg> OnDefenseWaveState;
    Signal<DefenseMatchEndedMsg> OnDefenseMatchEnded;
    Signal<DefenseQueueStatusMsg> OnDefenseQueueStatus;
    Signal<DefenseMatchOfferMsg> OnDefenseMatchOffer;
    Signal<DefenseMatchConfirmStatusMsg> OnDefenseMatchConfirmStatus;
    // Ends what OnDefenseSpectatorStarted begins; that one stands at the head of this group, away
    // from the other defense signals.
    Signal<DefenseSpectatorEndedMsg> OnDefenseSpectatorEnded;
    Signal<CapturePointsSnapshotMsg> OnCapturePointsSnapshot;
    Signal<CapturePointCollectResponseMsg> OnCapturePointCollectResponse;

    // Recordings kept on the server.
    Signal<AdminDemoListResponseMsg> OnAdminDemoList;
    // Carries a chunk, so one raise must not be taken for a complete recording.
    Signal<AdminDemoChunkMsg> OnAdminDemoChunk;
};

}  // namespace cinder
