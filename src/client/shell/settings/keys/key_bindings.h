#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/signal.h"
#include "engine/input/key_code.h"

/// Which key does what on a desktop. A key serves one action at most; `KeyCode::None` means unbound.
namespace cinder::KeyBindings {

/// The names are part of the preference keys.
// clang-format off
enum class Action {
    Attack, Reload, SwapWeapon, Interact, PickupBuild, Dialogue, Transport, Companion,
    QuickSlot1, QuickSlot2, QuickSlot3, QuickSlot4,
    Inventory, Map, Journal, LocationTransfer, Microphone, BattlePass, Events, Modes, Home,
};
// clang-format on

enum class Kind {
    Click,   ///< Presses a HUD button once.
    Hold,    ///< Holds a HUD button down for as long as the key is.
    Attack,  ///< Drives the attack handler.
};

struct Def {
    Action action{};
    std::string_view HudId;  ///< The HUD element whose button the key works.
    std::string_view LocKey;
    KeyCode DefaultKey = KeyCode::None;
    Kind kind = Kind::Click;
};

/// In the order in which they are listed and served.
inline constexpr std::array kAll{
    Def{Action::Attack, "", "keybind.attack", KeyCode::Space, Kind::Attack},
    Def{Action::Reload, "25", "keybind.reload", KeyCode::R},
    Def{Action::SwapWeapon, "24", "keybind.swap_weapon", KeyCode::Q},
    Def{Action::Interact, "23", "keybind.interact", KeyCode::E},
    Def{Action::PickupBuild, "27", "keybind.pickup_build", KeyCode::G},
    Def{Action::Dialogue, "26", "keybind.dialogue", KeyCode::F},
    Def{Action::Transport, "17", "keybind.transport", KeyCode::V},
    Def{Action::Companion, "15", "keybind.companion", KeyCode::C},
    Def{Action::QuickSlot1, "18", "keybind.quick_slot_1", KeyCode::Alpha1},
    Def{Action::QuickSlot2, "19", "keybind.quick_slot_2", KeyCode::Alpha2},
    Def{Action::QuickSlot3, "20", "keybind.quick_slot_3", KeyCode::Alpha3},
    Def{Action::QuickSlot4, "21", "keybind.quick_slot_4", KeyCode::Alpha4},
    Def{Action::Inventory, "7", "keybind.inventory", KeyCode::I},
    Def{Action::Map, "9", "keybind.map", KeyCode::M},
    Def{Action::Journal, "8", "keybind.journal", KeyCode::J},
    Def{Action::LocationTransfer, "22", "keybind.location_transfer", KeyCode::T},
    Def{Action::Microphone, "16", "keybind.microphone", KeyCode::B, Kind::Hold},
    Def{Action::BattlePass, "13", "keybind.battle_pass"},
    Def{Action::Events, "11", "keybind.events"},
    Def{Action::Modes, "10", "keybind.modes"},
    Def{Action::Home, "12", "keybind.home", KeyCode::H},
};

bool IsSupported();
/// Keys for movement, pointing and windows. The capture window refuses them; `Set` does not.
bool IsReserved(KeyCode key);
/// An empty definition for a value that is no action.
Def GetDef(Action action);
std::string PreferenceKey(Action action);

KeyCode Get(Action action);
/// Returns the action that lost the key, if any.
std::optional<Action> Set(Action action, KeyCode key);
void ResetAll();
void ReloadFromPreferences();
Signal<>& Changed();

/// A short label for buttons and hints.
std::string KeyName(KeyCode key);

}  // namespace cinder::KeyBindings
