/*
 * Keeps the name and number of each character in one macro list and makes from it both an enum and
 * a table of names. `CINDER_CHARACTER_IDS` takes another macro as `X` and applies it to each row,
 * so the enum and `NamesOf` expand the same rows and cannot drift apart. `ParseCharacterID` goes
 * the other way, from a name in text to the member. A new character therefore needs one new row
 * and no other change here. Each row but the last ends in a backslash, so a row added at the end
 * needs one on the row before it.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/enum_names.h"

namespace cinder {

// Members by value: the camp characters of the first seven camps, the story characters and quest objects of the
// main story, the later camps, the clan base, the story's further quest objects, and the five characters of each
// yearly event with the pre-New-Year event's four more.
#define CINDER_CHARACTER_IDS(X)    \
    X(Trader, 0)                   \
    X(Trader_1, 1)                 \
    X(Trader_2, 2)                 \
    X(Trader_3, 3)                 \
    X(Trader_4, 4)                 \
    X(Trader_5, 5)                 \
    X(Trader_6, 6)                 \
    X(Scientist, 7)                \
    X(Scientist_1, 8)              \
    X(Scientist_2, 9)              \
    X(Scientist_3, 10)             \
    X(Scientist_4, 11)             \
    X(Scientist_5, 12)             \
    X(Scientist_6, 13)             \
    X(Military, 14)                \
    X(Military_1, 15)              \
    X(Military_2, 16)              \
    X(Military_3, 17)              \
    X(Military_4, 18)              \
    X(Military_5, 19)              \
    X(Military_6, 20)              \
    X(Glava, 21)                   \
    X(Glava_1, 22)                 \
    X(Glava_2, 23)                 \
    X(Glava_3, 24)                 \
    X(Glava_4, 25)                 \
    X(Glava_5, 26)                 \
    X(Glava_6, 27)                 \
    X(Conductor, 28)               \
    X(Conductor_1, 29)             \
    X(Conductor_2, 30)             \
    X(Conductor_3, 31)             \
    X(Conductor_4, 32)             \
    X(Conductor_5, 33)             \
    X(Conductor_6, 34)             \
    X(Mehanic, 35)                 \
    X(Mehanic_1, 36)               \
    X(Mehanic_2, 37)               \
    X(Mehanic_3, 38)               \
    X(Mehanic_4, 39)               \
    X(Mehanic_5, 40)               \
    X(Mehanic_6, 41)               \
    X(Storekeeper, 42)             \
    X(Storekeeper_1, 43)           \
    X(Storekeeper_2, 44)           \
    X(Storekeeper_3, 45)           \
    X(Storekeeper_4, 46)           \
    X(Storekeeper_5, 47)           \
    X(Storekeeper_6, 48)           \
    X(Scientist_Wounded, 49)       \
    X(Dead_Scientist, 50)          \
    X(Grandfather_Taras, 51)       \
    X(Scraps_of_documents, 52)     \
    X(LabTerminal, 53)             \
    X(LabGenerator, 54)            \
    X(BunkerDoor, 55)              \
    X(DesertGenerator, 56)         \
    X(BunkerCore, 57)              \
    X(Colonel_Frolov, 58)          \
    X(Trader_7, 59)                \
    X(Scientist_7, 60)             \
    X(Military_7, 61)              \
    X(Glava_7, 62)                 \
    X(Conductor_7, 63)             \
    X(Mehanic_7, 64)               \
    X(Storekeeper_7, 65)           \
    X(Trader_8, 66)                \
    X(Scientist_8, 67)             \
    X(Military_8, 68)              \
    X(Glava_8, 69)                 \
    X(Conductor_8, 70)             \
    X(Mehanic_8, 71)               \
    X(Storekeeper_8, 72)           \
    X(Trader_9, 73)                \
    X(Scientist_9, 74)             \
    X(Military_9, 75)              \
    X(Glava_9, 76)                 \
    X(Conductor_9, 77)             \
    X(Mehanic_9, 78)               \
    X(Storekeeper_9, 79)           \
    X(Clan_Glava, 80)              \
    X(Clan_Trader, 81)             \
    X(Clan_Mehanic, 82)            \
    X(Clan_Storekeeper, 83)        \
    X(Clan_Conductor, 84)          \
    X(PomehaConsole, 85)           \
    X(Miron, 86)                   \
    X(BunkerHeart, 87)             \
    X(PortLog, 88)                 \
    X(SunkenContainer, 89)         \
    X(BlackBox, 90)                \
    X(PromRadio, 91)               \
    X(NikaCache, 92)               \
    X(CuratorNotes, 93)            \
    X(Nika, 94)                    \
    X(CaravanWreck, 95)            \
    X(WebPyramid, 96)              \
    X(CraterLock, 97)              \
    X(ExpeditionCamp, 98)          \
    X(CraterHeart, 99)             \
    X(NewYearGatekeeper, 100)      \
    X(NewYearChief, 101)           \
    X(NewYearTrader, 102)          \
    X(NewYearConductor, 103)       \
    X(NewYearReturner, 104)        \
    X(ValentineGatekeeper, 105)    \
    X(ValentineChief, 106)         \
    X(ValentineTrader, 107)        \
    X(ValentineConductor, 108)     \
    X(ValentineReturner, 109)      \
    X(WomensDayGatekeeper, 110)    \
    X(WomensDayChief, 111)         \
    X(WomensDayTrader, 112)        \
    X(WomensDayConductor, 113)     \
    X(WomensDayReturner, 114)      \
    X(CosmonauticsGatekeeper, 115) \
    X(CosmonauticsChief, 116)      \
    X(CosmonauticsTrader, 117)     \
    X(CosmonauticsConductor, 118)  \
    X(CosmonauticsReturner, 119)   \
    X(SpringLaborGatekeeper, 120)  \
    X(SpringLaborChief, 121)       \
    X(SpringLaborTrader, 122)      \
    X(SpringLaborConductor, 123)   \
    X(SpringLaborReturner, 124)    \
    X(RussiaDayGatekeeper, 125)    \
    X(RussiaDayChief, 126)         \
    X(RussiaDayTrader, 127)        \
    X(RussiaDayConductor, 128)     \
    X(RussiaDayReturner, 129)      \
    X(KupalaGatekeeper, 130)       \
    X(KupalaChief, 131)            \
    X(KupalaTrader, 132)           \
    X(KupalaConductor, 133)        \
    X(KupalaReturner, 134)         \
    X(CatsDayGatekeeper, 135)      \
    X(CatsDayChief, 136)           \
    X(CatsDayTrader, 137)          \
    X(CatsDayConductor, 138)       \
    X(CatsDayReturner, 139)        \
    X(KnowledgeGatekeeper, 140)    \
    X(KnowledgeChief, 141)         \
    X(KnowledgeTrader, 142)        \
    X(KnowledgeConductor, 143)     \
    X(KnowledgeReturner, 144)      \
    X(HalloweenGatekeeper, 145)    \
    X(HalloweenChief, 146)         \
    X(HalloweenTrader, 147)        \
    X(HalloweenConductor, 148)     \
    X(HalloweenReturner, 149)      \
    X(UnityDayGatekeeper, 150)     \
    X(UnityDayChief, 151)          \
    X(UnityDayTrader, 152)         \
    X(UnityDayConductor, 153)      \
    X(UnityDayReturner, 154)       \
    X(ChristmasGatekeeper, 155)    \
    X(ChristmasChief, 156)         \
    X(ChristmasTrader, 157)        \
    X(ChristmasConductor, 158)     \
    X(ChristmasReturner, 159)      \
    X(ChristmasMechanic, 160)      \
    X(ChristmasScout, 161)         \
    X(ChristmasEngineer, 162)      \
    X(ChristmasKeeper, 163)

/// Who a peaceful NPC is: story, camp and event characters and the quest objects that talk like them. The member's
/// name is the NPC key by which missions, dialogues, markers and the server name it.
enum class CharacterID : int32_t {
// Turns a row into an enumerator: `X(Trader_1, 1)` becomes `Trader_1 = 1,`. As each value is
// written out, moving a row changes no number, and a row put in the middle does not shift those
// after it. The values run from 0 to 163 without a gap, so the next free one is 164. Two rows with
// the same value would still compile and give one value two names, so the numbers have to be kept
// distinct by hand.
#define CINDER_CHARACTER_ID_MEMBER(name, value) name = value,
    // The helper macro is undefined right after this use, so it does not leak into files that
    // include the header; the list macro stays defined and can be expanded again with another `X`.
    // The fixed `int32_t` base lets a variable of this type hold any 32-bit number, so a value
    // cast from an integer, say 500, need not have a name.
    CINDER_CHARACTER_IDS(CINDER_CHARACTER_ID_MEMBER)
#undef CINDER_CHARACTER_ID_MEMBER
};

// Pairs each member with its name, in the order of the rows. The parameter is unnamed because only
// its type counts: it picks the overload for this enum, and the value passed has no effect.
// `#name` puts the row's name in quotes, so `X(LabTerminal, 53)` yields the member and the text
// "LabTerminal". `std::array` deduces its length from the entries, 164 now, and so grows with the
// list.
constexpr auto NamesOf(CharacterID) {
    return std::array{
#define CINDER_CHARACTER_ID_NAME(name, value) EnumName<CharacterID>{CharacterID::name, #name},
        CINDER_CHARACTER_IDS(CINDER_CHARACTER_ID_NAME)
#undef CINDER_CHARACTER_ID_NAME
    };
}

/// The member with exactly this name; none for anything else, numbers included.
inline std::optional<CharacterID> ParseCharacterID(std::string_view name) {
    // The enum is given as a template argument, since a `string_view` says nothing of the type
    // wanted. "Trader_1" gives the member with value 1, while "1" gives no value. Test the
    // optional itself: `Trader` has value 0, so a zero is a real character and not a sign of
    // failure. A renamed member is no longer found by its old name, so texts that hold it, such as
    // `GiverKey` in a side mission, have to change with it.
    return EnumFromName<CharacterID>(name);
}

}  // namespace cinder
