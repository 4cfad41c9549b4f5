/*
 * Translates between key codes, their numbers and their names. The runs of names and the
 * controller buttons are spread once into a table indexed by number, and the lookups read from it.
 * A number without a name counts as no key.
 */
#include "engine/input/key_code.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace cinder {
namespace {

/// Keys with consecutive numbers.
struct KeyRun {
    KeyCode first;
    // Parted by single spaces; each name belongs to the number after the one before it, so
    // "Backspace Tab" names Backspace and Backspace + 1. Adding or dropping a word shifts the rest
    // of its run.
    const char* names;
};

constexpr KeyRun kKeyRuns[] = {
    {KeyCode::None, "None"},
    {KeyCode::Backspace, "Backspace Tab"},
    {KeyCode::Clear, "Clear Return"},
    {KeyCode::Pause, "Pause"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space,
     "Space Exclaim DoubleQuote Hash Dollar Percent Ampersand Quote LeftParen RightParen "
     "Asterisk Plus Comma Minus Period Slash Alpha0 Alpha1 Alpha2 Alpha3 Alpha4 Alpha5 "
     "Alpha6 Alpha7 Alpha8 Alpha9 Colon Semicolon Less Equals Greater Question At"},
    {KeyCode::LeftBracket,
     "LeftBracket Backslash RightBracket Caret Underscore BackQuote A B C D E F G H I J K "
     "L M N O P Q R S T U V W X Y Z LeftCurlyBracket Pipe RightCurlyBracket Tilde Delete"},
    {KeyCode::Keypad0,
     "Keypad0 Keypad1 Keypad2 Keypad3 Keypad4 Keypad5 Keypad6 Keypad7 Keypad8 Keypad9 "
     "KeypadPeriod KeypadDivide KeypadMultiply KeypadMinus KeypadPlus KeypadEnter "
     "KeypadEquals UpArrow DownArrow RightArrow LeftArrow Insert Home End PageUp PageDown "
     "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 F13 F14 F15"},
    {KeyCode::Numlock,
     "Numlock CapsLock ScrollLock RightShift LeftShift RightControl LeftControl RightAlt "
     "LeftAlt RightMeta LeftMeta LeftWindows RightWindows AltGr"},
    {KeyCode::Help, "Help Print SysReq Break Menu"},
    {KeyCode::WheelUp, "WheelUp WheelDown Mouse0 Mouse1 Mouse2 Mouse3 Mouse4 Mouse5 Mouse6"},
    {KeyCode::F16, "F16 F17 F18 F19 F20 F21 F22 F23 F24"},
};

constexpr int kFirstControllerButton = 330;
constexpr int kControllers = 8;
constexpr int kButtonsPerController = 20;

struct KeyTable {
    std::array<std::string, kKeyCodeLimit> names;
    std::vector<KeyCode> keys;

    KeyTable() {
        for (const KeyRun& run : kKeyRuns) {
            std::istringstream words(run.names);
            // Reading the last word reaches the end of the text, which makes good() false and ends
            // the run.
            for (int number = static_cast<int>(run.first); words.good(); ++number) {
                // at() throws if a run goes past kKeyCodeLimit, instead of writing outside the
                // table.
                words >> names.at(number);
            }
        }
        // The first block, without a controller's number, stands for any controller.
        for (int index = 0; index < (kControllers + 1) * kButtonsPerController; ++index) {
            // Index 45 is controller 2, button 5: number 375 is named Joystick2Button5. Index 7
            // gives JoystickButton7.
            const int controller = index / kButtonsPerController;
            names.at(kFirstControllerButton + index) = fmt::format(
                "Joystick{}Button{}", controller == 0 ? "" : std::to_string(controller), index % kButtonsPerController);
        }
        // Runs after both naming loops, and leaves keys in ascending order without the gaps.
        for (int number = 0; number < kKeyCodeLimit; ++number) {
            if (!names.at(number).empty()) {
                keys.push_back(static_cast<KeyCode>(number));
            }
        }
    }
};

const KeyTable& Table() {
    // Built at the first call and kept, so the spans and views handed out below outlast the calls
    // that return them.
    static const KeyTable table;
    return table;
}

}  // namespace

std::span<const KeyCode> AllKeys() {
    return Table().keys;
}

std::optional<KeyCode> KeyFromNumber(int number) {
    const auto key = static_cast<KeyCode>(number);
    // The cast accepts any number, so the name decides: -1 and numbers in a gap give nothing.
    return NameOfKey(key).empty() ? std::nullopt : std::optional(key);
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    const auto keys = AllKeys();
    // Compares names exactly, case included, one key after another. "None" is found too and gives
    // KeyCode::None, not an empty result.
    const auto found = std::ranges::find(keys, name, NameOfKey);
    return found == keys.end() ? std::nullopt : std::optional(*found);
}

std::string_view NameOfKey(KeyCode key) {
    const int number = static_cast<int>(key);
    // Out of range gives an empty name, which KeyFromNumber relies on.
    return number >= 0 && number < kKeyCodeLimit ? Table().names.at(number) : std::string_view();
}

}  // namespace cinder
