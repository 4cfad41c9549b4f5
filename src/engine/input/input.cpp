/*
 * Answers questions about keys, mouse, touches and typing from the InputState service, and hands
 * posted events to its queue. Nothing is cached here, so a call sees what InputState holds at that
 * moment, and a posted event shows only after a later BeginFrame has taken it in. Mouse buttons
 * are looked up as keys, through KeyOf.
 */
#include "engine/input/input.h"

#include "engine/input/input_state.h"
#include "engine/scene/service.h"

namespace cinder::Input {
namespace {

InputState& State() {
    return Service<InputState>();
}

// Opposite keys held together cancel out to 0.
float Axis(bool negative, bool positive) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

}  // namespace

bool WentDown(KeyCode key) {
    return InputState::Contains(State().wentDown, key);
}

bool IsHeld(KeyCode key) {
    return InputState::Contains(State().held, key);
}

bool WentUp(KeyCode key) {
    return InputState::Contains(State().wentUp, key);
}

double ChangedAt(KeyCode key) {
    const auto index = static_cast<size_t>(key);
    // 0 also stands for a key that has not changed yet.
    return index < State().changedAt.size() ? State().changedAt[index] : 0;
}

bool AnyWentDown() {
    return State().wentDown.any();
}

bool IsShiftHeld() {
    return State().IsEitherHeld(KeyCode::LeftShift, KeyCode::RightShift);
}

// Each axis stands alone, so D with W gives (1, 1), which is longer than 1.
Vec2 RawAxes() {
    if (IsTypingIntoText()) return {0, 0};
    const InputState& state = State();
    return {
        Axis(state.IsEitherHeld(KeyCode::A, KeyCode::LeftArrow), state.IsEitherHeld(KeyCode::D, KeyCode::RightArrow)),
        Axis(state.IsEitherHeld(KeyCode::S, KeyCode::DownArrow), state.IsEitherHeld(KeyCode::W, KeyCode::UpArrow))};
}

bool IsTypingIntoText() {
    const InputState& state = State();
    // Without a probe, nothing counts as typing.
    return state.typingIntoText && state.typingIntoText();
}

void SetTypingProbe(std::function<bool()> typingIntoText) {
    State().typingIntoText = std::move(typingIntoText);
}

bool WentDown(MouseButton button) {
    return WentDown(KeyOf(button));
}

bool IsHeld(MouseButton button) {
    return IsHeld(KeyOf(button));
}

bool WentUp(MouseButton button) {
    return WentUp(KeyOf(button));
}

double ChangedAt(MouseButton button) {
    return ChangedAt(KeyOf(button));
}

Vec2 MousePosition() {
    return State().mousePosition;
}

double MouseMovedAt() {
    return State().mouseMovedAt;
}

Vec2 Wheel() {
    return State().wheel;
}

bool MouseIsPresent() {
    return State().mouseIsPresent;
}

// The span looks into InputState's own list, which the next BeginFrame changes; copy what must
// last longer.
std::span<const Touch> Touches() {
    return State().touches;
}

bool TouchesMoveMouse() {
    return State().touchesMoveMouse;
}

void SetTouchesMoveMouse(bool enabled) {
    // Read only when a finger lands: one that already stands in for the mouse goes on doing so
    // until it lifts.
    State().touchesMoveMouse = enabled;
}

std::span<const Keystroke> Keystrokes() {
    return State().keystrokes;
}

void Post(InputEvent event) {
    State().Post(std::move(event));
}

void Post(InputEvent event, double time) {
    State().Post(std::move(event), time);
}

bool HasQueuedEvents() {
    return State().HasQueuedEvents();
}

}  // namespace cinder::Input
