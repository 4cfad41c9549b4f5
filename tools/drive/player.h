#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/clock.h"
#include "base/math.h"
#include "base/ref.h"
#include "engine/input/input.h"
#include "tools/drive/step_failed.h"

namespace cinder {
class Object;
}

namespace cinder::drive {

class Session;

/// Where a pointer goes: an address (see address.h), an interface object, or a point of the screen with y up.
struct Place {
    Place(const char* address) : where(std::string(address)) {}
    Place(std::string address) : where(std::move(address)) {}
    Place(Object& object);
    Place(Vec2 screenPoint) : where(screenPoint) {}

    std::variant<std::string, Ref<Object>, Vec2> where;
};

/// Plays the game through the input events that a person would cause, and reads what that person would see.
///
/// An action waits a few seconds for its target to come within reach, and throws `StepFailed` if it stays hidden,
/// covered or off the screen. It returns once the game has had a few frames to answer.
class Player {
public:
    static constexpr Seconds kPatience = 10s;

    explicit Player(Session& session) : _session(session) {}

    /// Two clicks in a row are never taken for a double click: a click that follows the last one near it, or that goes
    /// to the same interface element or world object wherever it lands on it, waits until the game would count it on
    /// its own.
    Player& Click(const Place& place, MouseButton button = MouseButton::Left);
    /// The second click follows the first before the game's next frame, however long its frames are.
    Player& DoubleClick(const Place& place);
    Player& Hover(const Place& place);
    Player& MouseDown(const Place& place, MouseButton button = MouseButton::Left);
    Player& MouseUp(MouseButton button = MouseButton::Left);
    /// Rests for `hold` after the press, and before the release so that nothing is flung.
    Player& Drag(const Place& from, const Place& to, Seconds hold = {});
    /// Positive notches scroll up.
    Player& Scroll(const Place& place, float notches);
    /// Turns the wheel over the list that holds the target until it is in view.
    Player& ScrollTo(std::string_view address);

    /// Puts a finger down, or slides it there if it is down. Two taps in a row are never taken for a double tap.
    Player& Touch(int finger, const Place& place);
    Player& Lift(int finger);
    Player& Tap(const Place& place) { return Touch(0, place).Lift(0); }
    /// Like `DoubleClick`, with a finger.
    Player& DoubleTap(const Place& place);

    /// Text goes to whatever has the keyboard; no key goes down for it.
    Player& Type(std::string_view text);
    /// Clicks an input field and types over its text.
    Player& Fill(const Place& field, std::string_view text);
    /// A letter, a digit or the space bar also types its character.
    Player& Press(KeyCode key);
    /// `Press` with a modifier held.
    Player& Press(KeyCode modifier, KeyCode key);
    Player& Hold(KeyCode key, Seconds span);
    Player& KeyDown(KeyCode key);
    Player& KeyUp(KeyCode key);

    Player& Wait(Seconds span);
    /// Waits until `Sees(text)` or `Finds(text)`.
    Player& WaitFor(std::string_view textOrAddress, Seconds limit = kPatience);
    Player& Resize(int width, int height);
    /// A short cut for looking at a template by itself: puts a copy of the resource into the active scene.
    Player& Open(std::string_view templateKey);

    /// Whether a label or a world text on the screen contains the text now. One behind another window counts.
    bool Sees(std::string_view text);
    /// Whether something with this address is on the screen now.
    bool Finds(std::string_view address);
    /// The text of an input field, or of the first label at or below the address, without tags.
    std::string Read(std::string_view address);
    /// The object at an address, a visible one first.
    Object& Find(std::string_view address);
    /// The visible interface as an indented list.
    std::string Tree();
    /// Draws the screen into a PNG file, making its folder if need be.
    Player& Shot(const std::filesystem::path& file);

private:
    struct Pressed {
        Vec2 point;
        Ref<Object> target;  ///< What the press went to, if anything.
        double time = 0;
    };

    /// Before a press of the pointer `pointerId` at `point`: waits until the game would not take it for the second of a
    /// double click, and remembers it.
    void PressOnItsOwn(int pointerId, Vec2 point);

    bool LookUntil(const std::function<bool()>& seen, Seconds limit);
    Vec2 Reach(const Place& place);
    /// Moves the mouse there, in steps while a button is held.
    Player& Stroke(Vec2 to, std::optional<double> time);
    Player& Post(InputEvent event);
    /// For an event that happened at `time` on the game's clock, whenever a frame takes it in.
    Player& Post(InputEvent event, double time);
    Player& Settle();

    Session& _session;
    std::map<int, Pressed> _lastPresses;  ///< By pointer id: each button and each finger counts its own.
};

}  // namespace cinder::drive
