#pragma once

#include <string>
#include <string_view>

namespace cinder::standin {

class Peer;
class StandIn;

/// The English name of one of the stand-in's own people, whose character bears the Russian one. A player whose
/// client reads English sees this one.
struct EnglishName {
    std::string text;
};

/// The name that the stand-in gives one of the people whom it sets down in the world and who are no players, with the
/// one that a player whose client reads English reads over his head.
struct FolkName {
    std::string_view russian;
    std::string_view english;
};

inline constexpr FolkName kHiredFighter{"Наёмник", "Mercenary"};
inline constexpr FolkName kFestivalChief{"Глава праздника", "Festival Chief"};
inline constexpr FolkName kFestivalTrader{"Праздничный торговец", "Festival Trader"};
inline constexpr FolkName kFestivalConductor{"Проводник", "Conductor"};
inline constexpr FolkName kGuideHome{"Провожатый домой", "Guide Home"};
inline constexpr FolkName kGatekeeper{"Привратник", "Gatekeeper"};
/// All of them: the first camp's hired fighter and the seasonal camps' folk.
inline constexpr FolkName kFolkNames[] = {kHiredFighter,      kFestivalChief, kFestivalTrader,
                                          kFestivalConductor, kGuideHome,     kGatekeeper};

/// The stand-in's own people who bear a character's name: those who walk the first location, and the members and
/// applicants of its clans, who are never online.
inline constexpr FolkName kWoundedStranger{"Раненый", "Wounded"};
inline constexpr FolkName kPasserBy{"Прохожая", "Passer-by"};
inline constexpr FolkName kClanLeader{"Ворон", "Raven"};
inline constexpr FolkName kClanOfficer{"Сойка", "Jay"};
inline constexpr FolkName kClanFighter{"Клёст", "Crossbill"};
inline constexpr FolkName kFirstApplicant{"Странник", "Wanderer"};
inline constexpr FolkName kSecondApplicant{"Лесник", "Forester"};
inline constexpr FolkName kMadeUpPeople[] = {kWoundedStranger, kPasserBy,       kClanLeader,     kClanOfficer,
                                             kClanFighter,     kFirstApplicant, kSecondApplicant};

/// `player`'s name as `reader` reads it.
std::string NameAs(Peer& reader, Peer& player);
/// A name that a message carries, as `reader` reads it: one of the stand-in's own people goes by his English name for a
/// reader of English, online or not, anyone else by the name he bears.
std::string NameAs(StandIn& server, Peer& reader, std::string_view name);
/// The name of the character whom a client names in either language, online or not; the name itself where nobody bears
/// it.
std::string CharacterNameOf(StandIn& server, std::string_view name);
/// The player called `name`, or else the one of the stand-in's own people whose English name it is, as a client that
/// reads English knows him by no other.
Peer* FindByEitherName(StandIn& server, std::string_view name);
/// Tells a reader the names of the stand-in's own people in his scene again, as his language has changed.
void RetellNames(StandIn& server, Peer& reader);

}  // namespace cinder::standin
