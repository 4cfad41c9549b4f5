#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cinder {

/// One worn or carried item of a character, as the character menu shows it.
struct AmmunitionsData {
    int32_t slotId = 0;
    std::string itemname;
    int32_t itemquantities = 0;
    /// The slot's safety class ("boezopas" is ammunition) and the item that fills it.
    int32_t slotFmmunitionSafety = 0;
    int32_t tipBoezopasa = 0;
    std::string nameBoezopasa;
    int32_t upgradeLevel = 0;
    int32_t bagOwnerId = 0;
    std::string bagContents;
    int32_t bagPrice = 0;

    static void Fields(auto& field, auto& self) {
        field("slotId", self.slotId);
        field("itemname", self.itemname);
        field("itemquantities", self.itemquantities);
        field("slotFmmunitionSafety", self.slotFmmunitionSafety);
        field("tipBoezopasa", self.tipBoezopasa);
        field("nameBoezopasa", self.nameBoezopasa);
        field("upgradeLevel", self.upgradeLevel);
        field("bagOwnerId", self.bagOwnerId);
        field("bagContents", self.bagContents);
        field("bagPrice", self.bagPrice);
    }
};

/// A character of the signed-in account.
struct CharacterData {
    std::string name;
    int32_t level = 0;
    int32_t coins = 0;
    int32_t player_id = 0;
    /// The scene the character stands in.
    int32_t idScene = 0;
    /// Time played, in seconds.
    float time_game = 0;
    std::vector<AmmunitionsData> ammunitions;
};

/// A deletion that the account asked for and that has not happened yet.
struct CharacterDeletionState {
    int32_t player_id = 0;
    bool delete_pending = false;
    std::string delete_requested_at_utc;
    std::string delete_scheduled_at_utc;
    int64_t delete_seconds_remaining = 0;
};

}  // namespace cinder
