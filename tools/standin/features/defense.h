#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cinder::standin {

class Peer;
class StandIn;
struct Character;

/// What the defense keeps of a character: the highest floor open to him, the day (of UTC+3) of his tickets with how
/// many of its three he has spent, and the last match's reward that an advert may still double.
struct DefenseRecord {
    static constexpr std::string_view kSavedAs = "defense";
    int32_t unlockedFloor = 1;
    std::string ticketsDay;
    int32_t ticketsUsed = 0;
    int32_t doublableReward = 0;

    static void Fields(auto& field, auto& self) {
        field("unlockedFloor", self.unlockedFloor);
        field("ticketsDay", self.ticketsDay);
        field("ticketsUsed", self.ticketsUsed);
        field("doublableReward", self.doublableReward);
    }
};

/// "yyyy-MM-dd" of the stand-in's clock at UTC+3, the day that a character's tickets belong to.
std::string DefenseTicketDay(StandIn& server);
/// The ids of the creatures of the wave that the player defends against now, in his scene's herd; none between matches.
std::vector<int32_t> DefenseWaveOf(Peer& player);
/// Whether the player is out of the fight for a while in his group's defense, watching a team mate: no creature comes
/// at him or bites him until he is back.
bool IsOutOfTheFight(Peer& player);
/// The tickets that the character has spent today.
int32_t DefenseTicketsUsedToday(StandIn& server, Character& character);

}  // namespace cinder::standin
