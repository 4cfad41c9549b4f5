/*
 * Turns each player action into input events, queues them and runs the session's frames until the
 * game has taken them in. An action with a target first resolves it to a screen point, looking
 * again for up to three seconds, and larger actions are chains of small ones: a click is a press
 * and then a release. `Post` returns once the queue is empty, while `Settle` runs three more
 * frames for the game to react. Between actions the player remembers a press for each pointer,
 * which delays a later press that would count as a double click. Whatever cannot be done is thrown
 * as `StepFailed`.
 */
#include "tools/drive/player.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/text.h"
#include "engine/platform/storage/files.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/label.h"
#include "tools/drive/address.h"
#include "tools/drive/session.h"
#include "tools/drive/sight.h"

namespace cinder::drive {
namespace {

constexpr Seconds kReachPatience = 3s;
// Longer than a double click lasts.
constexpr Seconds kBetweenSingleClicks = 0.5s;
constexpr Seconds kRestBeforeRelease = 0.4s;
constexpr int kFramesToAnswer = 3;
constexpr int kFramesBetweenLooks = 5;
constexpr int kStepsOfAStroke = 8;
constexpr int kMostNotches = 500;

// One attempt, without waiting; `Reach` repeats it. An address or an object must be reachable by a
// pointer, but a bare point is taken as it is, whatever lies there.
Result<Vec2> PointOf(const Place& place) {
    if (const auto* address = std::get_if<std::string>(&place.where)) return FindPoint(*address);
    if (const auto* point = std::get_if<Vec2>(&place.where)) return *point;
    const auto& object = std::get<Ref<Object>>(place.where);
    if (!object) return Fail("the object is gone");
    UpdateCanvases();
    return ReachablePoint(*object);
}

bool IsVisible(const Object* object) {
    return !VisibleArea(*object).IsEmpty();
}

// `Press` casts such a key straight to its character, so a key belongs here only if its code is
// that character's code.
bool TypesItself(KeyCode key) {
    return key == KeyCode::Space || (key >= KeyCode::A && key <= KeyCode::Z) ||
           (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9);
}

}  // namespace

Place::Place(Object& object) : where(Ref<Object>(object)) {}

Player& Player::Click(const Place& place, MouseButton button) {
    return MouseDown(place, button).MouseUp(button);
}

// The first press goes through `MouseDown` and may wait for an earlier click to expire. The three
// events after it skip that wait, since here the second press is meant to count as a double click.
Player& Player::DoubleClick(const Place& place) {
    MouseDown(place);
    // A frame takes in one change of the button, but each keeps the moment at which it happened.
    const double now = Time::RealNow();
    return Post(input_event::Key{KeyCode::Mouse0, false}, now)
        .Post(input_event::Key{KeyCode::Mouse0}, now)
        .Post(input_event::Key{KeyCode::Mouse0, false}, now)
        .Settle();
}

Player& Player::Hover(const Place& place) {
    return Stroke(Reach(place), std::nullopt);
}

// Steps count from 1, so the last one has the factor 1 and ends exactly on `to`. A drag from x = 0
// to x = 80 passes 10, 20 and so on up to 80; with neither the left nor the right button held, the
// single step jumps there. With `time` set, all the steps carry that same moment.
Player& Player::Stroke(Vec2 to, std::optional<double> time) {
    const Vec2 from = Input::MousePosition();
    const int steps = Input::IsHeld(MouseButton::Left) || Input::IsHeld(MouseButton::Right) ? kStepsOfAStroke : 1;
    for (int step = 1; step <= steps; ++step) {
        const input_event::MouseMove move{Lerp(from, to, static_cast<float>(step) / steps)};
        if (time) {
            Post(move, *time);
        } else {
            Post(move);
        }
    }
    return *this;
}

void Player::PressOnItsOwn(int pointerId, Vec2 point) {
    // The game counts a second press as a double click when it goes to what the first went to, however far from it, or
    // when it lands on an interface element within a few pixels of a first one on the world.
    Object* target = Pointers::PressTargetAt(point);
    const auto last = _lastPresses.find(pointerId);
    if (last != _lastPresses.end() &&
        (Distance(point, last->second.point) < kDragThresholdPixels || (target && last->second.target == target))) {
        // Only the rest of the span is waited for: after a press 0.2 s ago, another 0.3 s.
        Wait(kBetweenSingleClicks - Seconds(Time::RealNow() - last->second.time));
    }
    // The clock is read again after the wait, so the next press is measured from this one and not
    // from the moment it was asked for.
    _lastPresses[pointerId] = {point, Ref<Object>(target), Time::RealNow()};
}

// The place is resolved twice, because the wait for a separate press runs frames in which the
// target may move; `Hover` then goes to where it is now. Each button has its own pointer id, so a
// right press never waits for a left one. There is no `Settle` here: the release that follows
// brings it.
Player& Player::MouseDown(const Place& place, MouseButton button) {
    PressOnItsOwn(kMousePointer - static_cast<int>(button), Reach(place));
    Hover(place);
    return Post(input_event::Key{KeyOf(button)});
}

Player& Player::MouseUp(MouseButton button) {
    return KeyUp(KeyOf(button));
}

// The press and the release are always those of the left button.
Player& Player::Drag(const Place& from, const Place& to, Seconds hold) {
    const Vec2 end = Reach(to);  // What is dragged may come to cover it.
    MouseDown(from);
    if (hold > Seconds()) {
        Wait(hold).Hover(end);
    } else {
        Stroke(end, Time::RealNow());  // It moves off at once, however long the game's frames are.
    }
    return Wait(kRestBeforeRelease).MouseUp();
}

Player& Player::Scroll(const Place& place, float notches) {
    return Hover(place).Post(input_event::Wheel{{0, notches}}).Settle();
}

// Sends one notch at a time and measures again after each, up to 500 of them. The target is found
// anew on every turn, so no reference to it is kept across the frames that the wheel event runs.
Player& Player::ScrollTo(std::string_view address) {
    for (int notch = 0; notch < kMostNotches; ++notch) {
        const Object& target = Find(address);
        // The search starts at the parent, so a target that is itself a scroll view is moved by
        // the list around it.
        const auto* list = target.Parent() ? target.Parent()->FindInParents<ScrollView>() : nullptr;
        if (!list) throw StepFailed(target.Path() + " is in no scroll view");
        const Vec2 center = target.Require<UiRect>().ScreenArea().Center();
        // Zero once the target's centre lies inside the viewport, even if its edges are still cut
        // off. With a viewport from y = 100 to 400 and a centre at y = 40, the closest point has y
        // = 100, `beyond.y` is -60 and its sign gives one notch down.
        const Vec2 beyond = center - list->Viewport().ScreenArea().ClosestPoint(center);
        if (beyond == Vec2()) return Settle();
        Hover(list->Owner()).Post(input_event::Wheel{glm::sign(beyond)});
    }
    throw StepFailed(fmt::format("the wheel does not bring \"{}\" into view", address));
}

Player& Player::Touch(int finger, const Place& place) {
    // Resolved before the touches are read, since reaching a place can run frames that change
    // them.
    const Vec2 to = Reach(place);
    const auto touches = Input::Touches();
    const auto down = std::ranges::find(touches, finger, &cinder::Touch::fingerId);
    // A touch that has ended may still be listed; it counts as a new press, not as a finger to
    // slide.
    if (down == touches.end() || down->IsOver()) {
        PressOnItsOwn(finger, to);
        return Post(input_event::FingerAt{finger, to});
    }
    const Vec2 from = down->position;
    for (int step = 1; step <= kStepsOfAStroke; ++step) {
        Post(input_event::FingerAt{finger, Lerp(from, to, static_cast<float>(step) / kStepsOfAStroke)});
    }
    return *this;
}

// The point is resolved once and used for both taps, so the second lands exactly where the first
// did, even if the target has moved meanwhile.
Player& Player::DoubleTap(const Place& place) {
    const Vec2 point = Reach(place);
    Touch(0, point);
    const double now = Time::RealNow();
    return Post(input_event::FingerUp{0}, now)
        .Post(input_event::FingerAt{0, point}, now)
        .Post(input_event::FingerUp{0}, now)
        .Settle();
}

Player& Player::Lift(int finger) {
    return Post(input_event::FingerUp{finger}).Settle();
}

Player& Player::Type(std::string_view text) {
    return Post(input_event::Text{std::string(text)}).Settle();
}

// Selecting everything first makes the typed text replace the old one. Empty text would replace
// nothing, so Backspace deletes the selection instead.
Player& Player::Fill(const Place& field, std::string_view text) {
    Click(field);
    if (!InputField::IsAnyEditing()) throw StepFailed("no input field took the keyboard");
    Press(KeyCode::LeftControl, KeyCode::A);
    return text.empty() ? Press(KeyCode::Backspace) : Type(text);
}

// The key and its character are queued together before any frame runs; `KeyUp` then runs the
// frames that take them in. Shift must already have been taken in for the capital letter, which
// `KeyDown` ensures: Shift and A type "A", A alone types "a".
Player& Player::Press(KeyCode key) {
    _session.Start();
    Input::Post(input_event::Key{key});
    if (TypesItself(key)) {
        const auto character = static_cast<char32_t>(key);
        Input::Post(input_event::Text{ToUtf8(Input::IsShiftHeld() ? ToUpper(character) : character)});
    }
    return KeyUp(key);
}

Player& Player::Press(KeyCode modifier, KeyCode key) {
    return KeyDown(modifier).Press(key).KeyUp(modifier);
}

// Taking in the press has already used a frame, so the wait is one frame shorter: at 20 ms a
// frame, a span of 1 s waits 0.98 s.
Player& Player::Hold(KeyCode key, Seconds span) {
    return KeyDown(key).Wait(span - _session.FrameLength()).KeyUp(key);
}

Player& Player::KeyDown(KeyCode key) {
    return Post(input_event::Key{key});
}

Player& Player::KeyUp(KeyCode key) {
    return Post(input_event::Key{key, false}).Settle();
}

Player& Player::Wait(Seconds span) {
    _session.RunFor(span);
    return *this;
}

Player& Player::WaitFor(std::string_view textOrAddress, Seconds limit) {
    if (LookUntil([&] { return Sees(textOrAddress) || Finds(textOrAddress); }, limit)) return *this;
    throw StepFailed(fmt::format("\"{}\" did not appear within {} s", textOrAddress, limit.count()));
}

Player& Player::Resize(int width, int height) {
    _session.Start();
    Screen::SetResolution(width, height, WindowMode::Windowed);
    return Settle();
}

Player& Player::Open(std::string_view templateKey) {
    Settle();  // The first scene replaces whatever is there before it.
    Instantiate(templateKey);
    return Settle();
}

bool Player::Sees(std::string_view text) {
    _session.Start();
    return IsTextVisible(text);
}

// Answers at once, without the wait of `Find`, and needs a visible match where `Find` is content
// with an active one.
bool Player::Finds(std::string_view address) {
    _session.Start();
    return std::ranges::any_of(FindObjects(address), IsVisible);
}

std::string Player::Read(std::string_view address) {
    const Object& object = Find(address);
    // The input field is asked first, so that its own text wins over any label below it.
    if (const auto* input = object.Get<InputField>()) return input->Text();
    if (const auto* label = object.FindInChildren<Label>()) return label->PlainText();
    throw StepFailed(object.Path() + " holds no text");
}

// Waits for an active match, not a visible one, and falls back to the first in order when none is
// visible. `ScrollTo` depends on this, as its target starts out of view.
Object& Player::Find(std::string_view address) {
    std::vector<Object*> found;
    if (!LookUntil([&] { return !(found = FindObjects(address)).empty(); }, kReachPatience)) {
        throw StepFailed(fmt::format("nothing active is called \"{}\"", address));
    }
    const auto visible = std::ranges::find_if(found, IsVisible);
    return visible == found.end() ? *found.front() : **visible;
}

std::string Player::Tree() {
    _session.Start();
    return DescribeScreen();
}

Player& Player::Shot(const std::filesystem::path& file) {
    _session.Start();
    // Brings the canvases up to date, since no frame runs between the last action and the capture.
    UpdateCanvases();
    const auto written = ReplaceFile(std::filesystem::absolute(file), EncodePng(Service<RenderPipeline>().Capture()));
    if (!written) throw StepFailed(written.error());
    return *this;
}

/// A look searches the whole scene, which costs more than a frame, so it is taken only every few.
bool Player::LookUntil(const std::function<bool()>& seen, Seconds limit) {
    // Looks at calls 0, 5, 10 and so on. If the limit runs out at call 13, the `seen()` after the
    // loop takes one last look, so something that appeared since call 10 still counts. `seen` must
    // therefore bear being called again after a failure.
    int frame = 0;
    return _session.RunUntil([&] { return frame++ % kFramesBetweenLooks == 0 && seen(); }, limit) || seen();
}

// Each look overwrites `point`, so on failure the error is that of the last look and tells what is
// in the way at the end of the wait.
Vec2 Player::Reach(const Place& place) {
    Result<Vec2> point = Vec2();
    if (!LookUntil([&] { return (point = PointOf(place)).has_value(); }, kReachPatience))
        throw StepFailed(point.error());
    return *point;
}

/// Runs frames until the game has taken the event in.
Player& Player::Post(InputEvent event) {
    // Callers read the mouse position, held keys and touches right after posting; these are
    // current because this returns only with an empty queue.
    _session.Start();
    Input::Post(std::move(event));
    while (Input::HasQueuedEvents()) _session.RunFrames();
    return *this;
}

Player& Player::Post(InputEvent event, double time) {
    _session.Start();
    Input::Post(std::move(event), time);
    while (Input::HasQueuedEvents()) _session.RunFrames();
    return *this;
}

Player& Player::Settle() {
    _session.RunFrames(kFramesToAnswer);
    return *this;
}

}  // namespace cinder::drive
