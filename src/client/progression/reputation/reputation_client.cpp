/*
 * Holds points and today's kills by region in one shared service instance and derives tiers,
 * discounts and open warehouse slots from them on demand. A snapshot replaces both maps and an
 * update overwrites one region; each raises the change signal after writing, so listeners read the
 * new values. A region with no entry counts as 0 points, so queries made before the first snapshot
 * get the tier for 0.
 */
#include "client/progression/reputation/reputation_client.h"

#include <algorithm>

#include "base/math.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localized.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/progression/rank_reputation.h"

namespace cinder {
namespace {

int32_t ValueOr0(const std::map<uint8_t, int32_t>& values, uint8_t regionId) {
    const auto found = values.find(regionId);
    return found == values.end() ? 0 : found->second;
}

}  // namespace

ReputationClient& ReputationClient::State() {
    return Service<ReputationClient>();
}

int32_t ReputationClient::SceneHere() {
    return Scenes::Active().BuildIndex();
}

int32_t ReputationClient::Points(uint8_t regionId) {
    return ValueOr0(State()._points, regionId);
}

int32_t ReputationClient::KillToday(uint8_t regionId) {
    return ValueOr0(State()._killToday, regionId);
}

std::string ReputationClient::RegionName(const ReputationCatalog::Region* region) {
    return region ? Localized::Pick(region->Name, region->NameTranslations) : std::string();
}

std::string ReputationClient::TierName(const ReputationCatalog::Tier* tier) {
    return tier ? Localized::Pick(tier->Name, tier->NameTranslations) : std::string();
}

// Gives the share of the way from the current tier's threshold to the next one's, or 1 at the last
// tier. With thresholds 100 and 300, 150 points give 50 / 200 = 0.25. The minimum span of 1
// prevents division by zero.
float ReputationClient::ProgressToNext(int32_t points) {
    const ReputationCatalog::Tier& tier = ReputationCatalog::TierFor(points);
    const ReputationCatalog::Tier* next = ReputationCatalog::NextTier(&tier);
    if (!next) return 1;
    const float span = static_cast<float>(std::max(1, next->Threshold - tier.Threshold));
    return Clamp01(static_cast<float>(points - tier.Threshold) / span);
}

std::optional<ReputationCatalog::Tier> ReputationClient::CampTierHere() {
    const int32_t scene = SceneHere();
    const ReputationCatalog::Region* region = ReputationCatalog::ForScene(scene);
    if (!region || !ReputationCatalog::IsCampOf(region, scene)) return std::nullopt;
    const ReputationCatalog::Tier& tier = ReputationCatalog::TierFor(Points(region->Id));
    if (!tier.HasPerks()) return std::nullopt;
    return tier;
}

// Unlike CampTierHere, this also reports a tier without perks; -1 means only that the scene is no
// region's camp.
int32_t ReputationClient::CampTierIndexHere() {
    const int32_t scene = SceneHere();
    const ReputationCatalog::Region* region = ReputationCatalog::ForScene(scene);
    if (!region || !ReputationCatalog::IsCampOf(region, scene)) return -1;
    return ReputationCatalog::TierFor(Points(region->Id)).Index;
}

int64_t ReputationClient::BuyTotalHere(int64_t total) {
    const auto tier = CampTierHere();
    return tier ? ReputationCatalog::DiscountedTotal(total, tier->BuyDiscountPercent) : total;
}

// The shelf index is a position in the catalog's region list, not a region id; one outside the
// list has no open slots.
int32_t ReputationClient::UnlockedWarehouseSlots(int32_t shelfIndex) {
    const auto regions = ReputationCatalog::Regions();
    if (shelfIndex < 0 || shelfIndex >= std::ssize(regions)) return 0;
    return ReputationCatalog::WarehouseSlotsForTier(ReputationCatalog::TierFor(Points(regions[shelfIndex].Id)).Index);
}

bool ReputationClient::IsWarehouseSlotUnlocked(int32_t slotId) {
    // A negative id must stop here: its remainder would be zero or negative and could pass the
    // comparison below. If a shelf held 20 slots, id 45 would be local slot 5 of shelf 2, open
    // once that shelf has at least 6.
    if (slotId < 0) return false;
    const int32_t perShelf = InventoryUI::WarehouseSlotsPerRegion;
    return slotId % perShelf < UnlockedWarehouseSlots(slotId / perShelf);
}

int32_t ReputationClient::RequiredWarehouseReputationLevel(int32_t localSlot) {
    return ReputationCatalog::WarehouseRequiredTierForSlot(localSlot);
}

void ReputationClient::RequestSnapshot() {
    // Set even when offline, so that the next login sends the request this call could not.
    State()._asked = true;
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPacket(MessageId::ReputationSnapshotRequest);
}

void ReputationClient::OnLoggedIn() {
    if (State()._asked) RequestSnapshot();
}

bool ReputationClient::HasSnapshot() {
    return State()._hasSnapshot;
}

Signal<>& ReputationClient::Changed() {
    return State()._changed;
}

void ReputationClient::OnSnapshot(const ReputationSnapshotMessage& snapshot) {
    ReputationClient& state = State();
    state._points.clear();
    state._killToday.clear();
    for (size_t i = 0; i < snapshot.regionIds.size(); ++i) {
        const uint8_t region = snapshot.regionIds[i];
        // Lists shorter than the ids are filled with 0, and a repeated id keeps its last values.
        state._points[region] = i < snapshot.points.size() ? snapshot.points[i] : 0;
        state._killToday[region] = i < snapshot.killToday.size() ? snapshot.killToday[i] : 0;
    }
    state._hasSnapshot = true;
    state._changed.RaiseToAll();
}

void ReputationClient::OnUpdate(const ReputationUpdateMessage& update) {
    ReputationClient& state = State();
    const ReputationCatalog::Region* region = ReputationCatalog::Get(update.regionId);
    // Must be read before the write below, or the old and new tiers would always match.
    const int32_t before = Points(update.regionId);
    state._points[update.regionId] = update.points;
    state._killToday[update.regionId] = update.killToday;
    auto& notices = Service<NotificationOutlet>();
    if (update.reason == BackfillReason) {
        if (!state._backfillShown) {
            state._backfillShown = true;
            notices.Say("reputation.backfill");
        }
    } else if (region) {
        const ReputationCatalog::Tier& was = ReputationCatalog::TierFor(before);
        const ReputationCatalog::Tier& now = ReputationCatalog::TierFor(update.points);
        // Without a snapshot the old value may be just the default 0, so a rise in tier is not
        // announced; the gain notice can still appear.
        if (state._hasSnapshot && now.Index > was.Index) {
            notices.Say(
                "reputation.tier_up", [region] { return RegionName(region); },
                [tier = &now] { return TierName(tier); });
        } else if (update.reason != 0 && update.delta > 0) {
            notices.Say("reputation.gain", update.delta, [region] { return RegionName(region); });
        }
    }
    state._changed.RaiseToAll();
}

// Leaves the asked flag set, so the next login requests a fresh snapshot.
void ReputationClient::Reset() {
    ReputationClient& state = State();
    state._points.clear();
    state._killToday.clear();
    state._backfillShown = false;
    state._hasSnapshot = false;
    state._changed.RaiseToAll();
}

}  // namespace cinder
