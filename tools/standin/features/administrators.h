#pragma once

#include <string_view>

#include "tools/standin/stand_in.h"

namespace cinder::standin {

/// The character that the stand-in treats as an administrator, for trying the administrators' tools.
inline constexpr std::string_view kAdministratorName = "Смотритель";

inline bool IsAdministrator(const Character& character) {
    return character.name == kAdministratorName;
}

/// What an administrator has switched on for himself from the administrator panel. A restart keeps them, as his panel
/// does over the reconnect, but for infinite ammunition, which each connection begins without.
struct AdminSwitches {
    static constexpr std::string_view kSavedAs = "adminSwitches";
    bool invisible = false;
    bool godmode = false;
    bool prefix = false;
    bool infiniteAmmo = false;

    static void Fields(auto& field, auto& self) {
        field("invisible", self.invisible);
        field("godmode", self.godmode);
        field("prefix", self.prefix);
    }
};

inline const AdminSwitches& SwitchesOf(Character& character) {
    return character.State<AdminSwitches>();
}

}  // namespace cinder::standin
