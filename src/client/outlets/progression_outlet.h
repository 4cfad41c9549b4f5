#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/color.h"
#include "base/signal.h"
#include "engine/assets/asset.h"
#include "shared/catalogs/progression/skill_catalog.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class Sprite;

/// What the rewards window last heard from the server.
struct CachedDailyReward {
    int day = 0;  ///< 0 until it has heard anything.
    bool isClaimable = false;
};

/// A creature kind's icon in the bestiary: a sprite key and the tint it is shown with.
struct BestiaryNpcIcon {
    std::string spriteKey;
    Color color = colors::kWhite;
};

/// What the core game asks of ratings, reputation, rewards, mail, skills and profiles. The defaults are a game without
/// that.
struct ProgressionOutlet {
    virtual ~ProgressionOutlet() = default;

    /// The local player's look has changed.
    virtual void RefreshLocalAppearancePreviews() {}

    // The journal's tabs. Whoever sends a request hides the journal's loading overlay when the reply arrives.
    /// Fetches the player's own profile, with the statistics button and without those meant for other players.
    virtual void ShowOwnProfile(std::string_view /*nickName*/) {}
    /// Opens the menu of actions on another player; false when there is no such menu.
    virtual bool ShowPlayerContextMenu(std::string_view /*nickName*/) { return false; }
    virtual void HidePlayerContextMenu() {}
    /// Shows the profile panel of the open journal, and asks for that player's information.
    virtual void ShowPlayerProfile(std::string_view /*nickName*/) {}
    /// Asks for a player's profile, to be shown in the journal that the caller opens.
    virtual void FetchPlayerInfo(std::string_view /*nickName*/) {}
    virtual void OpenSkillTree() {}
    /// The levels bought in the manual skill tree; none without it.
    virtual SkillLevels ManualSkillLevels() const { return {}; }
    virtual void ShowDailyRewards() {}
    virtual void RequestDailyRewards() {}
    /// Shows the rating panel and requests the players' rating.
    virtual void ShowPlayerRating() {}
    /// Shows the mail panel with its folder buttons and no folder or letter open.
    virtual void ShowMailFolders() {}
    virtual void RequestMailCounts() {}
    /// Hides mail, the skill tree and the daily rewards.
    virtual void CloseJournalPanels() {}
    /// Hides the journal summary's warehouse, as a build placement starts.
    virtual void HideSummaryWarehouse() {}
    /// Whether the notice was news of the skill tree, which it took.
    virtual bool TryHandleNotification(std::string_view /*text*/) { return false; }

    /// The bestiary's icon of a creature kind; none without a bestiary, or where it has no icon for the kind.
    virtual std::optional<BestiaryNpcIcon> NpcIcon(int32_t /*kind*/) const { return std::nullopt; }
    /// Nothing while there is no rewards window.
    virtual std::optional<CachedDailyReward> DailyReward() const { return std::nullopt; }
    /// A rank's insignia; none without ranks.
    virtual Asset<Sprite> RankInsignia(int32_t /*rankId*/) const { return {}; }

    /// Whether the player's reputation in its region opens this warehouse slot. Without reputation none is open.
    virtual bool IsWarehouseSlotUnlocked(int /*slotId*/) const { return false; }
    /// How many slots of a warehouse shelf, by its index, the player's reputation opens.
    virtual int UnlockedWarehouseSlots(int /*shelfIndex*/) const { return 0; }
    virtual void RequestReputationSnapshot() {}
    /// Opens the reputation window on the camp the player stands in.
    virtual void OpenCurrentCampReputation() {}
    virtual void CloseReputation() {}
    /// Raised after each change of the player's reputation; null without reputation.
    virtual Signal<>* ReputationChanged() { return nullptr; }
    /// The reputation level that a warehouse slot needs, by its place within its region.
    virtual int RequiredWarehouseReputationLevel(int /*localIndex*/) const { return 0; }
    /// An equipment slot of the local player changed; -1 for all of them.
    virtual void OnLocalEquipmentChanged(int /*slotId*/) {}
    /// Asks whether to reset the skills with the item in the slot; false without a connection to send the reset over.
    virtual bool ShowSkillResetConfirm(SlotType /*type*/, int32_t /*slotId*/, int32_t /*amount*/) { return false; }
    /// How much faster the local player's skills make a weapon fire; 1 without skills.
    virtual float FireRateMultiplier(int32_t /*itemId*/, std::string_view /*weaponClass*/) const { return 1; }
    /// The local player's skill bonus for a stat of a weapon, in percent; 0 without skills.
    virtual float WeaponBonus(int32_t /*itemId*/, std::string_view /*weaponClass*/, SkillStat /*stat*/) const {
        return 0;
    }
    /// `WeaponBonus`, to the nearest whole percent.
    int WeaponBonusInt(int32_t itemId, std::string_view weaponClass, SkillStat stat) const {
        return static_cast<int>(std::nearbyint(WeaponBonus(itemId, weaponClass, stat)));
    }
    /// What the skill adds to a weapon's figure, to the nearest whole number.
    int PercentBonusInt(float baseValue, int32_t itemId, std::string_view weaponClass, SkillStat stat) const {
        return static_cast<int>(std::nearbyint(WeaponBonus(itemId, weaponClass, stat) * baseValue / 100));
    }
};

}  // namespace cinder
