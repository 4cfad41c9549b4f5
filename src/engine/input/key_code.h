#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cinder {

/// A key by its place on the keyboard, named after the US layout, or a pointer button. The numbers are stored in
/// preferences and synced between devices, so they never change. 330 to 509 are the buttons of game controllers.
// clang-format off
enum class KeyCode : int {
    None = 0, Backspace = 8, Tab, Clear = 12, Return, Pause = 19, Escape = 27,

    Space = 32, Exclaim, DoubleQuote, Hash, Dollar, Percent, Ampersand, Quote, LeftParen, RightParen, Asterisk, Plus,
    Comma, Minus, Period, Slash, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Colon, Semicolon, Less, Equals, Greater, Question, At,

    LeftBracket = 91, Backslash, RightBracket, Caret, Underscore, BackQuote, A, B, C, D, E, F, G, H, I, J, K, L, M, N,
    O, P, Q, R, S, T, U, V, W, X, Y, Z, LeftCurlyBracket, Pipe, RightCurlyBracket, Tilde, Delete,

    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, KeypadPeriod,
    KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter, KeypadEquals, UpArrow, DownArrow, RightArrow,
    LeftArrow, Insert, Home, End, PageUp, PageDown, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,

    Numlock = 300, CapsLock, ScrollLock, RightShift, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
    RightMeta, LeftMeta, LeftWindows, RightWindows, AltGr, Help = 315, Print, SysReq, Break, Menu,

    WheelUp = 321, WheelDown, Mouse0, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,

    F16 = 670, F17, F18, F19, F20, F21, F22, F23, F24,
};
// clang-format on

/// One more than the highest key number.
inline constexpr int kKeyCodeLimit = static_cast<int>(KeyCode::F24) + 1;

/// Every key in ascending order, `None` first.
std::span<const KeyCode> AllKeys();

/// The key with this number, if it is one.
std::optional<KeyCode> KeyFromNumber(int number);

std::optional<KeyCode> KeyFromName(std::string_view name);

/// The key's name as it is spelt above ("LeftShift", "Joystick2Button7"); empty for a number that is no key.
std::string_view NameOfKey(KeyCode key);

}  // namespace cinder
