/*
 * Feeds events to an Application and checks what the static Input state shows after a frame. Some
 * tests post straight to Input; the desktop ones queue SDL events, and keep the SDL video
 * subsystem up until a frame has taken them in. Events are taken in order, and one that would hide
 * an earlier one in the same frame waits for the next, so tests run empty frames to draw out the
 * rest. Time comes from a simulated clock that the tests advance.
 */
#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/desktop_events.h"
#include "engine/input/install.h"
#include "engine/scene/application.h"

namespace cinder {
namespace {

namespace event = input_event;

class InputTest : public testing::Test {
protected:
    InputTest() { InstallInput(app); }

    // Posts the whole list before running the frame, so its events compete for that one frame;
    // without a list, the frame can show only what is already queued. The clock stays where it is.
    void Frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& event : events) Input::Post(event);
        app.RunFrame();
    }

    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    // Built from the clock, so it must stay declared after it: members are initialised in
    // declaration order.
    Application app{clock};
};

TEST(KeyCodes, KeepTheirStoredNumbers) {
    // Each pair is checked both ways, number to name and name to number. The last joystick entry
    // fits twenty buttons a joystick: 350 + 7 * 20 + 19 = 509.
    const std::pair<int, std::string_view> cases[] = {{0, "None"},
                                                      {51, "Alpha3"},
                                                      {114, "R"},
                                                      {127, "Delete"},
                                                      {271, "KeypadEnter"},
                                                      {296, "F15"},
                                                      {313, "AltGr"},
                                                      {315, "Help"},
                                                      {329, "Mouse6"},
                                                      {330, "JoystickButton0"},
                                                      {350, "Joystick1Button0"},
                                                      {509, "Joystick8Button19"},
                                                      {678, "F24"}};
    for (const auto& [number, name] : cases) {
        EXPECT_EQ(NameOfKey(KeyFromNumber(number).value()), name);
        EXPECT_EQ(KeyFromName(name), static_cast<KeyCode>(number));
    }
    // Numbers in a gap, such as 314 between 313 and 315, or outside the range, such as 679 after
    // 678, give no key at all.
    for (const int number : {-1, 65, 314, 320, 510, 679, 9999}) EXPECT_FALSE(KeyFromNumber(number)) << number;
}

TEST_F(InputTest, ATapWithinOneFrameIsSeenDownAndThenUp) {
    // Both events arrive before one frame, yet the release is held back to the next, so code that
    // polls once a frame doesn't miss the tap.
    Frame({event::Key{KeyCode::D}, event::Key{KeyCode::D, false}});
    EXPECT_TRUE(Input::WentDown(KeyCode::D));
    EXPECT_EQ(Input::RawAxes(), Vec2(1, 0));
    Frame();
    EXPECT_TRUE(Input::WentUp(KeyCode::D));
    EXPECT_FALSE(Input::IsHeld(KeyCode::D));
}

TEST_F(InputTest, ARepeatTypesButDoesNotGoDownAgain) {
    Frame({event::Key{KeyCode::LeftShift}, event::Key{KeyCode::LeftArrow}});
    // A second press with no release between is a repeat: it gives a keystroke but no new press.
    // Shift, still held from the frame before, marks that keystroke.
    Frame({event::Key{KeyCode::LeftArrow}, event::Text{"ж"}});
    EXPECT_FALSE(Input::AnyWentDown());
    ASSERT_EQ(Input::Keystrokes().size(), 2u);
    EXPECT_TRUE(Input::Keystrokes()[0].shift && Input::Keystrokes()[0].repeats);
    EXPECT_EQ(Input::Keystrokes()[1].text, "ж");
}

TEST_F(InputTest, AShortcutTypesNoLetter) {
    Frame({event::Key{KeyCode::LeftControl}, event::Key{KeyCode::A}, event::Text{"ф"}});
    EXPECT_EQ(Input::Keystrokes().back().key, KeyCode::A);
}

TEST_F(InputTest, APressIsSeenWhereItHappened) {
    // The move to (90, 90) waits a frame; taken at once, it would put the click at a place the
    // mouse reached only afterwards.
    Frame({event::MouseMove{{10, 10}}, event::Key{KeyCode::Mouse0}, event::MouseMove{{90, 90}}});
    EXPECT_TRUE(Input::WentDown(MouseButton::Left));
    EXPECT_EQ(Input::MousePosition(), Vec2(10, 10));
    Frame();
    EXPECT_EQ(Input::MousePosition(), Vec2(90, 90));
}

TEST_F(InputTest, ATouchPassesThroughEveryPhaseAndMovesTheMouseUnlessToldNotTo) {
    for (const bool movesMouse : {true, false}) {
        Input::SetTouchesMoveMouse(movesMouse);
        // One touch is spread over four frames: began, moved by (8, 9) - (5, 5) = (3, 4), ended,
        // gone. The second pass reuses finger 3, which relies on the list being empty again.
        Frame({event::FingerAt{3, {5, 5}}, event::FingerAt{3, {8, 9}}, event::FingerUp{3}});
        EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
        EXPECT_EQ(Input::WentDown(MouseButton::Left), movesMouse);
        Frame();
        EXPECT_EQ(Input::Touches()[0].delta, Vec2(3, 4));
        Frame();
        EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
        EXPECT_EQ(Input::WentUp(MouseButton::Left), movesMouse);
        Frame();
        EXPECT_TRUE(Input::Touches().empty());
    }
}

TEST_F(InputTest, AChangeThatWaitsForALaterFrameKeepsTheMomentItHappened) {
    // Keeps the finger out of the mouse state, so the button times and MouseMovedAt below can come
    // only from the mouse events.
    Input::SetTouchesMoveMouse(false);
    clock->Advance(10s);
    Input::Post(event::Key{KeyCode::Mouse0}, 9.50);
    Input::Post(event::Key{KeyCode::Mouse0, false}, 9.55);
    Input::Post(event::FingerAt{1, {5, 5}}, 9.60);
    Input::Post(event::FingerAt{1, {9, 9}}, 9.65);
    Input::Post(event::FingerUp{1}, 9.70);
    Input::Post(event::MouseMove{{3, 4}});
    // Frames far slower than the player: a second each.
    const auto slowFrame = [&] {
        Frame();
        // Advancing after the frame makes the four frames run at 10, 11, 12 and 13 seconds.
        clock->Advance(1s);
    };
    slowFrame();
    EXPECT_TRUE(Input::WentDown(MouseButton::Left));
    EXPECT_EQ(Input::ChangedAt(MouseButton::Left), 9.50);
    // The release waited for this frame and the finger's landing waited behind it; the two don't
    // hide each other, so both show now.
    slowFrame();
    EXPECT_TRUE(Input::WentUp(MouseButton::Left));
    EXPECT_EQ(Input::ChangedAt(MouseButton::Left), 9.55);
    EXPECT_EQ(Input::Touches()[0].time, 9.60);
    slowFrame();
    EXPECT_EQ(Input::Touches()[0].time, 9.65);
    slowFrame();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::Touches()[0].time, 9.70);
    EXPECT_EQ(Input::MouseMovedAt(), 13) << "an event without a time happens when its frame takes it in";
}

TEST_F(InputTest, DesktopEventsAreTimedByTheirOwnStamps) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    clock->Advance(10s);
    // Added as the desktop queues them, with the stamp left as it is.
    SDL_Event key{
        .key = {.type = SDL_KEYDOWN, .timestamp = SDL_GetTicks() - 2000, .keysym = {.scancode = SDL_SCANCODE_E}}};
    ASSERT_EQ(SDL_PeepEvents(&key, 1, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1) << SDL_GetError();
    Frame();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_TRUE(Input::WentDown(KeyCode::E));
    // The stamp is 2000 ms old and the clock stands at 10, so the press is dated near 8. Real time
    // spent before the frame only makes it earlier, hence the wide lower bound and the tight upper
    // one.
    EXPECT_LE(Input::ChangedAt(KeyCode::E), 8.01);
    EXPECT_GT(Input::ChangedAt(KeyCode::E), 7.5);
}

TEST_F(InputTest, LosingFocusReleasesEverything) {
    Frame({event::Key{KeyCode::W}, event::FingerAt{0, {1, 1}}});
    Frame({event::Focus{false}});
    EXPECT_FALSE(app.HasFocus());
    EXPECT_TRUE(Input::WentUp(KeyCode::W));
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Canceled);
}

TEST_F(InputTest, DesktopKeysCountByTheirPlaceWhateverTheLayout) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The scancode names the place of W while the symbol is a Cyrillic letter, so only a lookup by
    // place finds KeyCode::W.
    SDL_Event key{.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_W, .sym = U'ц'}}};
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&key);
    SDL_PushEvent(&quit);
    Frame();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_TRUE(Input::WentDown(KeyCode::W));
    EXPECT_TRUE(app.IsQuitRequested());
}

TEST_F(InputTest, OnATouchScreenTheLeftMouseButtonIsAFinger) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Service<DesktopEvents>().mouseIsFinger = true;
    const auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
    const auto button = [](uint32_t type, uint8_t which) {
        return SDL_Event{.button = {.type = type, .button = which, .x = 10, .y = 20}};
    };
    const auto motion = [](uint32_t state) { return SDL_Event{.motion = {.type = SDL_MOUSEMOTION, .state = state}}; };

    push(motion(0));
    push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    Frame();
    EXPECT_TRUE(Input::Touches().empty());
    EXPECT_FALSE(Input::IsHeld(MouseButton::Right));
    EXPECT_FALSE(Input::MouseIsPresent());

    push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    Frame();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
    push(motion(SDL_BUTTON_LMASK));
    Frame();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Moved);
    push(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    Frame();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    Frame();
    EXPECT_TRUE(Input::Touches().empty());

    // Released elsewhere with no motion between, as a drag made in one move is: it slides there before it lifts.
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Event press = button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    press.button.windowID = SDL_GetWindowID(window);
    push(press);
    Frame();
    ASSERT_EQ(Input::Touches().size(), 1u);
    const Vec2 landed = Input::Touches()[0].position;
    SDL_Event release = button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    release.button.windowID = SDL_GetWindowID(window);
    release.button.x = 200;
    release.button.y = 120;
    push(release);
    // A single release gives two frames: first a move to where it happened, then the end at that
    // same spot.
    Frame();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Moved);
    EXPECT_NE(Input::Touches()[0].position, landed);
    const Vec2 released = Input::Touches()[0].position;
    Frame();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::Touches()[0].position, released);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace cinder
