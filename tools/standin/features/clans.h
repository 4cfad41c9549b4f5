#pragma once

#include <string>
#include <string_view>

namespace cinder::standin {

/// The clan that a character belongs to, as his plate and his own state tell it; empty without one.
struct ClanMembership {
    static constexpr std::string_view kSavedAs = "clan";
    std::string clan;

    static void Fields(auto& field, auto& self) { field("clan", self.clan); }
};

class StandIn;
struct Character;

/// How a viewer stands to a shown character in the clans, as the profile tells him.
struct ClanStanding {
    std::string viewerRank;
    std::string shownRank;
    bool canInvite = false;
    bool canKick = false;
    bool canChangeRank = false;
};
ClanStanding StandingBetween(StandIn& server, Character& viewer, Character& shown);

/// The clan that a character belongs to, empty without one, and whether he leads it.
struct ClanRole {
    std::string clan;
    bool leader = false;
};
ClanRole ClanRoleOf(StandIn& server, Character& character);

/// Whether one of the clan territory's people stands there for `character`: the trader, conductor, mechanic and
/// storekeeper once his clan has bought them, anyone else always.
bool StandsInOwnTerritory(StandIn& server, Character& character, std::string_view characterKey);

}  // namespace cinder::standin
