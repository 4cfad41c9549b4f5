/*
 * Turns a received message id and its raw payload into a typed event. One switch pairs an id with
 * a signal of `ServerEvents`, and the signal's own record type decides how the bytes are read, so
 * the table names no record types. Three helpers do the work: one decodes into a fresh record, one
 * reuses a kept record for frequent messages, and one skips decoding while nobody listens.
 * Decoding comes before raising, so a payload whose decoding throws reaches no subscriber.
 */
#include "client/net/dispatch/event_table.h"

#include "client/net/server_events.h"
#include "shared/protocol/messages/all.h"

namespace cinder {
namespace {

// `Record` is deduced from the signal, so giving an id another signal also changes how its payload
// is read, and the compiler cannot tell whether the two belong together. `noinline` keeps each
// record's decoding in a function of its own instead of spreading it through the big switch below.
template <Message Record>
[[gnu::noinline]] void Raise(const Signal<Record>& event, PayloadView payload) {
    // The record is a temporary that is gone once the raise has returned. A subscriber that needs
    // the data later has to copy it, not keep a pointer into it.
    event.Raise(MessageCodec::Unpack<Record>(payload));
}

/// For the messages that come many times a second: the record is read into the last one's memory.
template <Message Record>
void RaiseReading(const Signal<Record>& event, PayloadView payload) {
    // There is one kept record per `Record` type, not per signal or id, and it lives until the
    // program ends. Memory that its members hold can serve the next message.
    static Record kept;
    // Must come before the raise: until this has run, `kept` still holds the previous message. If
    // it throws, the event is not raised for this payload.
    MessageCodec::UnpackInto(payload, kept);
    // What subscribers are given is good for this call only, because the next message of the type
    // is read over it.
    event.Raise(kept);
}

/// For payloads too large to decode for nobody.
template <Message Record>
void RaiseIfWanted(const Signal<Record>& event, PayloadView payload) {
    // Without a subscriber the payload is not looked at, so it costs nothing and cannot fail to
    // decode. Otherwise it goes through `Raise` and gets a fresh record, so that nothing large is
    // kept between messages.
    if (event.HasSubscribers()) Raise(event, payload);
}

}  // namespace

// Each case returns at once, so one call raises at most one event. Nothing is caught here: what a
// decoder throws reaches the caller. A new message needs a case with its signal; choose
// `RaiseReading` only if its subscribers do not hold on to the record.
void RaiseMessageEvent(const ServerEvents& events, MessageId id, PayloadView payload) {
    // clang-format off
    switch (id) {
        // Traced for this id: `Raise` takes its `Record` from `OnDefenseSpectatorStarted`, unpacks
        // the payload as that type and raises the signal. The order of the cases does not affect
        // which one is chosen.
        case MessageId::DefenseSpectatorStarted: return Raise(events.OnDefenseSpectatorStarted, payload);
        case MessageId::BuyItemResponse: return Raise(events.OnBuyItemResponse, payload);
        case MessageId::SellItemResponse: return Raise(events.OnSellItemResponse, payload);
        case MessageId::BushFullSnapshot: return Raise(events.OnBushFullSnapshot, payload);
        // Being a delta does not by itself select the reusing helper: this one is decoded into a
        // new record each time, unlike the NPC deltas below.
        case MessageId::BushDelta: return Raise(events.OnBushDelta, payload);
        case MessageId::BushHarvestResponse: return Raise(events.OnBushHarvestResponse, payload);
        case MessageId::BonfireFullSnapshot: return Raise(events.OnBonfireFullSnapshot, payload);
        case MessageId::BonfireDelta: return Raise(events.OnBonfireDelta, payload);
        case MessageId::BonfireDespawn: return Raise(events.OnBonfireDespawn, payload);
        case MessageId::NpcFullSnapshotMsg: return Raise(events.OnNpcFullSnapshot, payload);
        // `NpcDelta` and `NpcDeltaMsg` raise the same event, so its subscribers cannot tell which
        // id arrived. Both payloads must have the layout of that event's record.
        case MessageId::NpcDelta: return RaiseReading(events.OnNpcDelta, payload);
        // Shares the `kept` record of the case above: an `NpcDelta` followed by an `NpcDeltaMsg`
        // is overwritten by it, although the ids differ.
        case MessageId::NpcDeltaMsg: return RaiseReading(events.OnNpcDelta, payload);
        case MessageId::NpcSpawnMsg: return Raise(events.OnNpcSpawn, payload);
        case MessageId::NpcDespawnMsg: return Raise(events.OnNpcDespawn, payload);
        case MessageId::NpcFloatTextMsg: return Raise(events.OnNpcFloatText, payload);
        case MessageId::NpcBossMapSnapshotMsg: return Raise(events.OnNpcBossMapSnapshot, payload);
        case MessageId::PlayerDamage: return Raise(events.OnPlayerDamage, payload);
        case MessageId::PlayerFloatTextMsg: return Raise(events.OnPlayerFloatText, payload);
        case MessageId::PlayerDeath: return Raise(events.OnPlayerDeath, payload);
        case MessageId::PlayShootSound: return Raise(events.OnPlayShootSound, payload);
        case MessageId::PlayReloadSound: return Raise(events.OnPlayReloadSound, payload);
        case MessageId::StopReloadSound: return Raise(events.OnStopReloadSound, payload);
        case MessageId::DuelInviteNotify: return Raise(events.OnDuelInviteNotify, payload);
        case MessageId::DuelCountdownMsg: return Raise(events.OnDuelCountdown, payload);
        case MessageId::DuelEndedMsg: return Raise(events.OnDuelEnded, payload);
        case MessageId::TradeInviteNotify: return Raise(events.OnTradeInviteNotify, payload);
        case MessageId::TradeStateMsg: return Raise(events.OnTradeState, payload);
        case MessageId::TradeEndedMsg: return Raise(events.OnTradeEnded, payload);
        case MessageId::CorpseFullSnapshot: return Raise(events.OnCorpseFullSnapshot, payload);
        case MessageId::CorpseDelta: return Raise(events.OnCorpseDelta, payload);
        case MessageId::CorpseTakeLootResponse: return Raise(events.OnCorpseTakeLootResponse, payload);
        case MessageId::CorpseLootStarted: return Raise(events.OnCorpseLootStarted, payload);
        case MessageId::CorpseLootFinished: return Raise(events.OnCorpseLootFinished, payload);
        case MessageId::MedicalCenterFullSnapshot: return Raise(events.OnMedicalCenterFullSnapshot, payload);
        case MessageId::MedicalCenterDelta: return Raise(events.OnMedicalCenterDelta, payload);
        case MessageId::AllyNpcFullSnapshotMsg: return Raise(events.OnAllyNpcFullSnapshot, payload);
        // The last of the three cases that reuse a record. Subscribers are bound by the same rule
        // as those of `OnNpcDelta`: copy what must outlast the call.
        case MessageId::AllyNpcDeltaMsg: return RaiseReading(events.OnAllyNpcDelta, payload);
        case MessageId::AllyNpcSpawnMsg: return Raise(events.OnAllyNpcSpawn, payload);
        case MessageId::AllyNpcDespawnMsg: return Raise(events.OnAllyNpcDespawn, payload);
        case MessageId::AllyNpcFloatTextMsg: return Raise(events.OnAllyNpcFloatText, payload);
        case MessageId::FenceFullSnapshotMsg: return Raise(events.OnFenceFullSnapshot, payload);
        case MessageId::FenceDeltaMsg: return Raise(events.OnFenceDelta, payload);
        case MessageId::FenceDespawnMsg: return Raise(events.OnFenceDespawn, payload);
        case MessageId::FenceFloatTextMsg: return Raise(events.OnFenceFloatText, payload);
        case MessageId::StorageFullSnapshotMsg: return Raise(events.OnStorageFullSnapshot, payload);
        case MessageId::StorageSpawnMsg: return Raise(events.OnStorageSpawn, payload);
        case MessageId::StorageDespawnMsg: return Raise(events.OnStorageDespawn, payload);
        case MessageId::StorageContentsMsg: return Raise(events.OnStorageContents, payload);
        case MessageId::StorageCraftTotalsMsg: return Raise(events.OnStorageCraftTotals, payload);
        case MessageId::StorageActionResponseMsg: return Raise(events.OnStorageActionResponse, payload);
        case MessageId::StorageUpgradeResponseMsg: return Raise(events.OnStorageUpgradeResponse, payload);
        case MessageId::StorageLabelsMsg: return Raise(events.OnStorageLabels, payload);
        case MessageId::BackpackContentsMsg: return Raise(events.OnBackpackContents, payload);
        case MessageId::BackpackActionResponseMsg: return Raise(events.OnBackpackActionResponse, payload);
        case MessageId::WorkbenchFullSnapshotMsg: return Raise(events.OnWorkbenchFullSnapshot, payload);
        case MessageId::WorkbenchSpawnMsg: return Raise(events.OnWorkbenchSpawn, payload);
        case MessageId::WorkbenchDespawnMsg: return Raise(events.OnWorkbenchDespawn, payload);
        case MessageId::WorkbenchStateMsg: return Raise(events.OnWorkbenchState, payload);
        case MessageId::WorkbenchUpgradeResponseMsg: return Raise(events.OnWorkbenchUpgradeResponse, payload);
        case MessageId::RecyclerFullSnapshotMsg: return Raise(events.OnRecyclerFullSnapshot, payload);
        case MessageId::RecyclerSpawnMsg: return Raise(events.OnRecyclerSpawn, payload);
        case MessageId::RecyclerDespawnMsg: return Raise(events.OnRecyclerDespawn, payload);
        case MessageId::RecyclerStateMsg: return Raise(events.OnRecyclerState, payload);
        case MessageId::RecyclerUpgradeResponseMsg: return Raise(events.OnRecyclerUpgradeResponse, payload);
        case MessageId::RecyclerContentsMsg: return Raise(events.OnRecyclerContents, payload);
        case MessageId::RecyclerActionResponseMsg: return Raise(events.OnRecyclerActionResponse, payload);
        case MessageId::BarrelFullSnapshotMsg: return Raise(events.OnBarrelFullSnapshot, payload);
        case MessageId::BarrelDeltaMsg: return Raise(events.OnBarrelDelta, payload);
        case MessageId::BarrelDespawnMsg: return Raise(events.OnBarrelDespawn, payload);
        case MessageId::DungeonEnterResponse: return Raise(events.OnDungeonEnterResponse, payload);
        case MessageId::DungeonLayoutMsg: return Raise(events.OnDungeonLayout, payload);
        case MessageId::DungeonFloorContentMsg: return Raise(events.OnDungeonFloorContent, payload);
        case MessageId::DungeonExitMsg: return Raise(events.OnDungeonExit, payload);
        case MessageId::DungeonRoomStateMsg: return Raise(events.OnDungeonRoomState, payload);
        // Easily confused with `DungeonRoomStateMsg` above, but the two have separate signals, and
        // a subscriber to one hears nothing of the other.
        case MessageId::DungeonRoomsStateSnapshot: return Raise(events.OnDungeonRoomsStateSnapshot, payload);
        case MessageId::DungeonProgressMsg: return Raise(events.OnDungeonProgress, payload);
        case MessageId::DungeonCompletionRewardMsg: return Raise(events.OnDungeonCompletionReward, payload);
        // The similar reply for defense, `DefenseDoubleRewardResponseMsg`, has no case here; a
        // shared reply route handles it instead.
        case MessageId::DungeonAdDoubleRewardResponse: return Raise(events.OnDungeonAdDoubleRewardResponse, payload);
        case MessageId::DungeonChestOpenResponse: return Raise(events.OnDungeonChestOpenResponse, payload);
        case MessageId::DungeonChestTakeResponse: return Raise(events.OnDungeonChestTakeResponse, payload);
        // Event names do not always follow the id: `RadioStationFullSnapshotMsg` raises
        // `OnRadioFullSnapshot`. To find a message's event, search this table for the id.
        case MessageId::RadioStationFullSnapshotMsg: return Raise(events.OnRadioFullSnapshot, payload);
        case MessageId::RadioStationDeltaMsg: return Raise(events.OnRadioDelta, payload);
        case MessageId::BikeFullSnapshotMsg: return Raise(events.OnBikeFullSnapshot, payload);
        case MessageId::BikeDeltaMsg: return Raise(events.OnBikeDelta, payload);
        case MessageId::BikeDespawnMsg: return Raise(events.OnBikeDespawn, payload);
        case MessageId::PlacedBuildCountsResponse: return Raise(events.OnPlacedBuildCounts, payload);
        case MessageId::HomeUpgradeState: return Raise(events.OnHomeUpgradeState, payload);
        case MessageId::MountResponseMessage: return Raise(events.OnMountResponse, payload);
        case MessageId::DismountResponseMessage: return Raise(events.OnDismountResponse, payload);
        case MessageId::PlayerMountStateMessage: return Raise(events.OnPlayerMountState, payload);
        case MessageId::BikeSpawnedForPlayerMessage: return Raise(events.OnBikeSpawnedForPlayer, payload);
        case MessageId::BikeCooldownStateMsg: return Raise(events.OnBikeCooldownState, payload);
        case MessageId::PassengerMountResponse: return Raise(events.OnPassengerMountResponse, payload);
        case MessageId::NearWaterStateMsg: return Raise(events.OnNearWaterState, payload);
        case MessageId::EntityHealthStateMsg: return Raise(events.OnEntityHealthState, payload);
        case MessageId::CompanionFullSnapshotMsg: return Raise(events.OnCompanionFullSnapshot, payload);
        case MessageId::CompanionDeltaMsg: return Raise(events.OnCompanionDelta, payload);
        case MessageId::CompanionFloatTextMsg: return Raise(events.OnCompanionFloatText, payload);
        case MessageId::CompanionCooldownStateMsg: return Raise(events.OnCompanionCooldownState, payload);
        case MessageId::CompanionLootFilterState: return Raise(events.OnCompanionLootFilterState, payload);
        case MessageId::DefenseMatchStarted: return Raise(events.OnDefenseMatchStarted, payload);
        case MessageId::DefenseWaveState: return Raise(events.OnDefenseWaveState, payload);
        case MessageId::DefenseMatchEnded: return Raise(events.OnDefenseMatchEnded, payload);
        case MessageId::DefenseQueueStatus: return Raise(events.OnDefenseQueueStatus, payload);
        case MessageId::DefenseMatchOffer: return Raise(events.OnDefenseMatchOffer, payload);
        case MessageId::DefenseMatchConfirmStatus: return Raise(events.OnDefenseMatchConfirmStatus, payload);
        case MessageId::DefenseSpectatorEnded: return Raise(events.OnDefenseSpectatorEnded, payload);
        case MessageId::CapturePointsSnapshot: return Raise(events.OnCapturePointsSnapshot, payload);
        case MessageId::CapturePointCollectResponse: return Raise(events.OnCapturePointCollectResponse, payload);
        case MessageId::FishingPondsResponse: return Raise(events.OnFishingPonds, payload);
        case MessageId::RainToggleMsg: return Raise(events.OnRainToggle, payload);
        case MessageId::LightningSpawnMsg: return Raise(events.OnLightningSpawn, payload);
        case MessageId::SandstormToggleMsg: return Raise(events.OnSandstormToggle, payload);
        case MessageId::AcidRainToggleMsg: return Raise(events.OnAcidRainToggle, payload);
        case MessageId::TimeOfDaySnapshotMsg: return Raise(events.OnTimeOfDaySnapshot, payload);
        case MessageId::ActiveEffectsSnapshotMsg: return Raise(events.OnActiveEffectsSnapshot, payload);
        case MessageId::ActiveEffectUpsertMsg: return Raise(events.OnActiveEffectUpsert, payload);
        case MessageId::ActiveEffectRemoveMsg: return Raise(events.OnActiveEffectRemove, payload);
        case MessageId::PlayerBurningState: return Raise(events.OnPlayerBurning, payload);
        case MessageId::NpcBurningState: return Raise(events.OnNpcBurning, payload);
        case MessageId::PoisonPuddleSpawn: return Raise(events.OnPoisonPuddleSpawn, payload);
        case MessageId::BossStrikeWarning: return Raise(events.OnBossStrikeWarning, payload);
        case MessageId::FireworkLaunch: return Raise(events.OnFireworkLaunch, payload);
        case MessageId::PeacefulNpcSnapshot: return Raise(events.OnPeacefulNpcSnapshot, payload);
        case MessageId::SceneTransitionSnapshot: return Raise(events.OnSceneTransitionSnapshot, payload);
        // Subscribe before asking for the list. An answer that arrives while `OnAdminDemoList` has
        // no subscriber is dropped undecoded, and nothing here stores it for a later one.
        case MessageId::AdminDemoListResponse: return RaiseIfWanted(events.OnAdminDemoList, payload);
        // Subscribers are looked for again at each chunk, so one that joins midway gets only the
        // chunks that arrive after it.
        case MessageId::AdminDemoChunk: return RaiseIfWanted(events.OnAdminDemoChunk, payload);
        // An id without an event ends here with no log and no error. That is normal for messages
        // that the `Dispatcher` or a route handles, but it also means that a forgotten case stays
        // silent.
        default: return;
    }
    // clang-format on
}

}  // namespace cinder
