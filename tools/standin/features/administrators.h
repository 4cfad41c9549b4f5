#pragma once

#include <string_view>

#include "tools/standin/stand_in.h"

namespace cinder::standin {

/// The character that the stand-in treats as an administrator, for trying the administrators' tools.
inline constexpr std::string_view kAdministratorName = "Смотритель";

inline bool IsAdministrator(const Character& character) {
    return character.name == kAdministratorName;
}

/// What an administrator has switched on for himself from the administrator panel.
struct AdminSwitches {
    bool invisible = false;
    bool godmode = false;
    bool prefix = false;
    bool infiniteAmmo = false;
};

inline const AdminSwitches& SwitchesOf(Character& character) {
    return character.State<AdminSwitches>();
}

}  // namespace cinder::standin
