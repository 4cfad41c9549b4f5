#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cinder::standin {

struct Character;

/// What a character's profile shows of him: his description, the players he blocks, his pins, the day he was first
/// looked at and what he did.
struct CharacterRecords {
    static constexpr std::string_view kSavedAs = "records";

    std::string description;
    std::string registered;  ///< "dd.mm.yyyy".
    std::vector<std::string> blocked;
    std::vector<std::string> pins;
    std::map<int32_t, int64_t> killsByKind;
    int64_t deaths = 0;

    static void Fields(auto& field, auto& self) {
        field("description", self.description);
        field("registered", self.registered);
        field("blocked", self.blocked);
        field("pins", self.pins);
        field("killsByKind", self.killsByKind);
        field("deaths", self.deaths);
    }
};

/// Counts a kill of a creature of that kind for the character's statistics.
void NoteKill(Character& character, int32_t kind);
void NoteDeath(Character& character);

}  // namespace cinder::standin
