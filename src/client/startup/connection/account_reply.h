/*
 * Describes the JSON reply that a sign-in reads: the account's own values, its characters and
 * their items. Each struct lists its JSON keys in a Fields template, and the nesting of the
 * structs follows the nesting of the reply. LocalEntrance parses the text into these types and
 * then copies what it keeps into its own members, so the defaults here are what it sees for a
 * field that parsing leaves untouched.
 */
#pragma once

// The account script's reply to a sign-in, as it writes it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/startup/connection/character_deletion_state.h"
#include "shared/protocol/messages/session/handshake.h"

namespace cinder {

/// An item of a character as the account script writes it.
struct AmmunitionsRaw {
    // Wrapped, but the keys below reach straight into it, so an item's JSON has them at its top
    // level, with no "item" key.
    AmmunitionsData item;

    // Because self is deduced, one list serves both const and mutable objects.
    static void Fields(auto& field, auto& self) {
        field("slotId", self.item.slotId);
        field("itemname", self.item.itemname);
        field("itemquantities", self.item.itemquantities);
        field("slotFmmunitionSafety", self.item.slotFmmunitionSafety);
        field("tipBoezopasa", self.item.tipBoezopasa);
        field("nameBoezopasa", self.item.nameBoezopasa);
        field("upgradeLevel", self.item.upgradeLevel);
        field("bagOwnerId", self.item.bagOwnerId);
        field("bagContents", self.item.bagContents);
        field("bagPrice", self.item.bagPrice);
    }
};

struct CharacterAuthResponseRaw {
    int32_t player_id = 0;
    std::string name;
    int32_t level = 0;
    int32_t coins = 0;
    int32_t idScene = 0;
    float time_game = 0;
    std::vector<AmmunitionsRaw> ammunitions;
    std::string look;
    // A true value counts only with a scheduled time; SetCharacterDeletionState otherwise drops
    // the deletion.
    bool delete_pending = false;
    std::string delete_requested_at_utc;
    std::string delete_scheduled_at_utc;
    int64_t delete_seconds_remaining = 0;

    static void Fields(auto& field, auto& self) {
        field("player_id", self.player_id);
        field("name", self.name);
        field("level", self.level);
        field("coins", self.coins);
        field("idScene", self.idScene);
        field("time_game", self.time_game);
        field("ammunitions", self.ammunitions);
        field("look", self.look);
        // Adds the four delete_ keys at this same level. It finds the members by name, so they
        // must keep theirs.
        DeletionFields(field, self);
    }
};

struct AccountAuthResponseRaw {
    std::string error;
    // "ok" marks success; AnswerRefusal sorts the other values, and falls back on the error text
    // for a code it does not know.
    std::string code;
    int32_t retry_after_seconds = 0;
    std::string token;
    std::string email;
    int32_t is_guest = 0;
    std::string vk_id;
    // Below 1, TakeAccount uses DefaultMaxCharacters instead.
    int32_t max_characters = 0;
    std::vector<CharacterAuthResponseRaw> characters;
    // Tested for exactly 1, and before code is looked at.
    int32_t twofa_required = 0;
    std::optional<std::string> twofa_message;
    int32_t twofa_retry_after = 0;
    std::string twofa_email_mask;

    static void Fields(auto& field, auto& self) {
        field("error", self.error);
        field("code", self.code);
        field("retry_after_seconds", self.retry_after_seconds);
        field("token", self.token);
        field("email", self.email);
        field("is_guest", self.is_guest);
        field("vk_id", self.vk_id);
        field("max_characters", self.max_characters);
        field("characters", self.characters);
        field("twofa_required", self.twofa_required);
        field("twofa_message", self.twofa_message);
        field("twofa_retry_after", self.twofa_retry_after);
        field("twofa_email_mask", self.twofa_email_mask);
    }
};

}  // namespace cinder
