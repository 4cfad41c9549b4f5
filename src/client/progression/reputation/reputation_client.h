#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "base/signal.h"
#include "shared/catalogs/progression/reputation_catalog.h"

namespace cinder {

struct ReputationSnapshotMessage;
struct ReputationUpdateMessage;

/// The player's reputation in each region, as the server last told it, and the rules that other windows read from
/// it: the camp's buy discount, the trader's tier, and which warehouse slots are open. It lives for the application.
class ReputationClient {
public:
    static constexpr uint8_t BackfillReason = 4;

    static int32_t Points(uint8_t regionId);
    static int32_t KillToday(uint8_t regionId);
    static std::string RegionName(const ReputationCatalog::Region* region);
    static std::string TierName(const ReputationCatalog::Tier* tier);
    static float ProgressToNext(int32_t points);
    static std::optional<ReputationCatalog::Tier> CampTierHere();
    static int32_t CampTierIndexHere();
    static int64_t BuyTotalHere(int64_t total);
    static int32_t UnlockedWarehouseSlots(int32_t shelfIndex);
    static bool IsWarehouseShelfUnlocked(int32_t shelfIndex) { return UnlockedWarehouseSlots(shelfIndex) > 0; }
    static bool IsWarehouseSlotUnlocked(int32_t slotId);
    static int32_t RequiredWarehouseReputationLevel(int32_t localSlot);
    static void RequestSnapshot();
    /// The state goes with every connection: once it was asked for, it is asked for again after each login.
    static void OnLoggedIn();
    static bool HasSnapshot();
    static Signal<>& Changed();

    static void OnSnapshot(const ReputationSnapshotMessage& snapshot);
    static void OnUpdate(const ReputationUpdateMessage& update);
    static void Reset();

private:
    static ReputationClient& State();
    static int32_t SceneHere();

    std::map<uint8_t, int32_t> _points;
    std::map<uint8_t, int32_t> _killToday;
    bool _backfillShown = false;
    bool _hasSnapshot = false;
    bool _asked = false;
    Signal<> _changed;
};

}  // namespace cinder
