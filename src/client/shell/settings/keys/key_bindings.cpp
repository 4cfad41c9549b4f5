/*
 * Keeps the key of each action in memory and mirrors changes to the preferences. The Bindings
 * service loads itself when constructed, reads come from its array, and Set writes both the array
 * and the preferences before raising the changed signal. Code that rewrites the preferences
 * directly must call ReloadFromPreferences, or Get goes on returning the old keys.
 */
#include "client/shell/settings/keys/key_bindings.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/enum_names.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"

namespace cinder::KeyBindings {
namespace {

/// Those that the capture window refuses.
constexpr std::array Reserved{
    KeyCode::W,         KeyCode::A,         KeyCode::S,           KeyCode::D,      KeyCode::UpArrow,
    KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow,  KeyCode::Mouse0, KeyCode::Mouse1,
    KeyCode::Escape,    KeyCode::Return,    KeyCode::KeypadEnter,
};

// Labels for keys whose own name would be long or unclear on a button. KeyName falls back to
// NameOfKey for a key that is not listed.
constexpr auto kShortNames = std::to_array<std::pair<KeyCode, std::string_view>>({
    {KeyCode::None, "—"},
    {KeyCode::Quote, "'"},
    {KeyCode::Comma, ","},
    {KeyCode::Minus, "-"},
    {KeyCode::Period, "."},
    {KeyCode::Slash, "/"},
    {KeyCode::Semicolon, ";"},
    {KeyCode::Equals, "="},
    {KeyCode::LeftBracket, "["},
    {KeyCode::Backslash, "\\"},
    {KeyCode::RightBracket, "]"},
    {KeyCode::BackQuote, "`"},
    {KeyCode::CapsLock, "Caps"},
    {KeyCode::RightShift, "R Shift"},
    {KeyCode::LeftShift, "L Shift"},
    {KeyCode::RightControl, "R Ctrl"},
    {KeyCode::LeftControl, "L Ctrl"},
    {KeyCode::RightAlt, "R Alt"},
    {KeyCode::LeftAlt, "L Alt"},
});

/// The keys are asked for every frame, so they are kept apart from the preferences.
struct Bindings {
    Bindings() { Load(); }

    void Load() {
        for (const Def& def : kAll) {
            // An action with no entry gets its default key, and so does one whose stored number
            // KeyFromNumber does not accept.
            const int stored =
                Service<Preferences>().GetInt(PreferenceKey(def.action), static_cast<int>(def.DefaultKey));
            KeyOf(def.action) = KeyFromNumber(stored).value_or(def.DefaultKey);
        }
    }

    // Changes the array and the preferences together but raises no signal, so that Set can move a
    // key between two actions and announce it once.
    void Store(Action action, KeyCode key) {
        KeyOf(action) = key;
        Service<Preferences>().SetInt(PreferenceKey(action), static_cast<int>(key));
    }

    // The enum value is the index, which works because kAll has one entry per action. For a value
    // that is no action, at() throws std::out_of_range.
    KeyCode& KeyOf(Action action) { return keys.at(static_cast<size_t>(action)); }

    std::array<KeyCode, kAll.size()> keys{};
    Signal<> changed;
};

bool IsAction(Action action) {
    // A negative value turns into a huge size_t and fails the test as well.
    return static_cast<size_t>(action) < kAll.size();
}

int Offset(KeyCode key, KeyCode first) {
    return static_cast<int>(key) - static_cast<int>(first);
}

}  // namespace

bool IsSupported() {
    return !Service<Platform>().isMobile;
}

bool IsReserved(KeyCode key) {
    return std::ranges::count(Reserved, key) > 0;
}

Def GetDef(Action action) {
    // The search cannot come back empty once IsAction has passed, as kAll lists each action, so
    // the iterator may be dereferenced.
    return IsAction(action) ? *std::ranges::find(kAll, action, &Def::action) : Def{};
}

// Built from the enumerator's name: Reload is stored under "keybind_Reload". Renaming an
// enumerator therefore orphans the key that players have saved.
std::string PreferenceKey(Action action) {
    return fmt::format("keybind_{}", NameOf(action));
}

KeyCode Get(Action action) {
    return IsAction(action) ? Service<Bindings>().KeyOf(action) : KeyCode::None;
}

// Takes the key away from its former action first, so that no two actions share it. With the
// defaults, Set(Reload, Q) unbinds SwapWeapon, gives Q to Reload and returns SwapWeapon.
std::optional<Action> Set(Action action, KeyCode key) {
    auto& bindings = Service<Bindings>();
    std::optional<Action> displaced;
    for (const Def& other : kAll) {
        // KeyCode::None may belong to many actions at once, so unbinding displaces nobody. Giving
        // an action the key it already has displaces nobody either.
        if (key == KeyCode::None || other.action == action || bindings.KeyOf(other.action) != key) continue;
        bindings.Store(other.action, KeyCode::None);
        displaced = other.action;
    }
    bindings.Store(action, key);
    // Raised after both writes, so listeners never see the key on two actions or on none.
    bindings.changed.Raise();
    return displaced;
}

void ResetAll() {
    // With the entries gone, the reload finds no stored numbers and falls back to the defaults,
    // raising the signal once for all actions.
    for (const Def& def : kAll) Service<Preferences>().Remove(PreferenceKey(def.action));
    ReloadFromPreferences();
}

void ReloadFromPreferences() {
    Service<Bindings>().Load();
    Changed().Raise();
}

Signal<>& Changed() {
    return Service<Bindings>().changed;
}

std::string KeyName(KeyCode key) {
    using enum KeyCode;
    // The range tests and offsets rely on the digit, keypad and mouse codes each being
    // consecutive.
    if (key >= Alpha0 && key <= Alpha9) return std::to_string(Offset(key, Alpha0));
    if (key >= Keypad0 && key <= Keypad9) return fmt::format("Num {}", Offset(key, Keypad0));
    // Buttons are counted from one for the player, so Mouse2 reads "Mouse 3".
    if (key >= Mouse2 && key <= Mouse6) return fmt::format("Mouse {}", Offset(key, Mouse0) + 1);
    for (const auto& [named, name] : kShortNames) {
        if (named == key) return std::string(name);
    }
    return std::string(NameOfKey(key));
}

}  // namespace cinder::KeyBindings
