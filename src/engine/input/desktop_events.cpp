/*
 * Empties SDL's event queue and posts what the engine uses as InputEvents, with keys renumbered,
 * places turned into pixels with y up, and the time at which each happened. Pump dates an event
 * and hands it to Translate, which posts it directly or passes it to a more special method.
 * Fingers of a touch screen and the left button under mouseIsFinger meet in PostFinger, which
 * gives out small finger ids. Posting only queues: InputState::BeginFrame decides later which
 * frame sees an event.
 */
#include "engine/input/desktop_events.h"

#include <algorithm>

#include <SDL.h>

#include "engine/input/input_state.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

/// Keys that follow each other in both numberings.
struct ScancodeRun {
    SDL_Scancode first;
    KeyCode key;
    // Counts the first key too, so a row without a count maps a single key.
    int count = 1;
};

// A run ends where either numbering jumps. SDL puts 0 after 9, so both zeros have rows of their
// own, and F13 to F24 is split because KeyCode numbers F16 apart from F15. Two scancodes may give
// one key, as Escape and the back key do.
constexpr ScancodeRun kScancodes[] = {
    {SDL_SCANCODE_A, KeyCode::A, 26},
    {SDL_SCANCODE_1, KeyCode::Alpha1, 9},
    {SDL_SCANCODE_KP_1, KeyCode::Keypad1, 9},
    {SDL_SCANCODE_F1, KeyCode::F1, 12},
    {SDL_SCANCODE_F13, KeyCode::F13, 3},
    {SDL_SCANCODE_F16, KeyCode::F16, 9},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_CLEAR, KeyCode::Clear},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_PAUSE, KeyCode::Pause},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_0, KeyCode::Alpha0},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_NONUSBACKSLASH, KeyCode::Less},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
    {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDL_SCANCODE_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
    {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    {SDL_SCANCODE_KP_EQUALS, KeyCode::KeypadEquals},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_NUMLOCKCLEAR, KeyCode::Numlock},
    {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock},
    {SDL_SCANCODE_SCROLLLOCK, KeyCode::ScrollLock},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_LGUI, KeyCode::LeftMeta},
    {SDL_SCANCODE_RGUI, KeyCode::RightMeta},
    {SDL_SCANCODE_MODE, KeyCode::AltGr},
    {SDL_SCANCODE_HELP, KeyCode::Help},
    {SDL_SCANCODE_PRINTSCREEN, KeyCode::Print},
    {SDL_SCANCODE_SYSREQ, KeyCode::SysReq},
    {SDL_SCANCODE_APPLICATION, KeyCode::Menu},
};

// Finds the run that holds the scancode and carries its offset over to the key: C lies 2 past
// SDL_SCANCODE_A and so becomes KeyCode::A + 2.
KeyCode KeyAt(SDL_Scancode scancode) {
    for (const auto& [first, key, count] : kScancodes) {
        if (scancode >= first && scancode - first < count) {
            return static_cast<KeyCode>(static_cast<int>(key) + scancode - first);
        }
    }
    // InputState takes a None key and drops it, so callers may post the result unchecked.
    return KeyCode::None;
}

KeyCode KeyOfButton(int button) {
    // Indexed by SDL's button number, which starts at 1 and counts left, middle, right. The engine
    // has right before middle, hence Mouse2 ahead of Mouse1: SDL's button 3 gives Mouse1.
    constexpr KeyCode kButtons[] = {KeyCode::None,   KeyCode::Mouse0, KeyCode::Mouse2, KeyCode::Mouse1,
                                    KeyCode::Mouse3, KeyCode::Mouse4, KeyCode::Mouse5, KeyCode::Mouse6};
    return button < std::ssize(kButtons) ? kButtons[button] : KeyCode::None;
}

/// From fractions of the window, y down, to its pixels, y up.
Vec2 PixelAt(SDL_Window* window, Vec2 fraction) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    // In a window of 800 by 600 pixels, (0.25, 0.25) becomes (200, 450): a quarter from the top is
    // three quarters from the bottom.
    return Vec2(fraction.x, 1 - fraction.y) * Vec2(width, height);
}

/// The mouse is reported in the window's points, which are larger than pixels on a dense display.
Vec2 MousePixel(uint32_t windowId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    // Not 0, so that the division below stays defined if SDL leaves the sizes unset.
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(window, &width, &height);
    // The half aims at the middle of the point. With 400 by 300 points over 800 by 600 pixels, the
    // point (100, 50) becomes the pixel place (201, 499).
    return PixelAt(window, (Vec2(x, y) + 0.5f) / Vec2(width, height));
}

void TranslateWindowEvent(const SDL_WindowEvent& event, double time, InputState& input) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input.Post(input_event::Focus{event.event == SDL_WINDOWEVENT_FOCUS_GAINED}, time);
            break;
        case SDL_WINDOWEVENT_LEAVE: input.Post(input_event::MouseLeave{}, time); break;
        default: break;
    }
}

}  // namespace

void DesktopEvents::Pump(InputState& input) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    // Takes in the whole queue at once; spreading the events over frames is left to InputState.
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        // Times worked out one by one may step back, and max holds them level: an event dated
        // 10.18 after one dated 10.20 is posted as 10.20.
        _eventTime = std::max(_eventTime, TimeOf(event));
        Translate(event, input);
    }
}

/// The desktop stamps each event in milliseconds of its own clock, and a slow frame takes it in long after.
double DesktopEvents::TimeOf(const SDL_Event& event) {
    const double now = Time::RealNow();
    // A stamp of 4294967290 read at tick 10 gives an age of 16.
    const uint32_t age = SDL_GetTicks() - event.common.timestamp;  // Right across the stamp's wrap too.
    // An age of 250 at 12.5 seconds gives 12.25. A stamp slightly ahead of the tick count wraps
    // round to an enormous age, so it too falls back to now.
    return age <= kOldestEventMs ? now - age / 1000.0 : now;
}

void DesktopEvents::Translate(const SDL_Event& event, InputState& input) {
    const bool isMouse = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                         event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
    // The wheel is diverted as well, and TranslateMouseFinger posts nothing for it.
    if (mouseIsFinger && isMouse) {
        TranslateMouseFinger(event, input);
        return;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL sends more SDL_KEYDOWN events while a key is held. They are posted as further
            // presses, which InputState marks as repeats.
            input.Post(input_event::Key{KeyAt(event.key.keysym.scancode), event.type == SDL_KEYDOWN}, _eventTime);
            break;
        case SDL_TEXTINPUT: input.Post(input_event::Text{event.text.text}, _eventTime); break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as a mouse with this id. Those copies are skipped, since
            // the touches arrive as finger events and InputState can move the mouse for them
            // itself.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.Post(input_event::MouseMove{MousePixel(event.motion.windowID, event.motion.x, event.motion.y)},
                           _eventTime);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                // The move goes first so that the press falls where the button event says. Behind
                // a press of a main button, InputState would hold the move back for a frame.
                input.Post(input_event::MouseMove{MousePixel(event.button.windowID, event.button.x, event.button.y)},
                           _eventTime);
                input.Post(input_event::Key{KeyOfButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN},
                           _eventTime);
            }
            break;
        case SDL_MOUSEWHEEL:
            input.Post(input_event::Wheel{{event.wheel.preciseX, event.wheel.preciseY}}, _eventTime);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: TranslateFinger(event, input); break;
        case SDL_WINDOWEVENT: TranslateWindowEvent(event.window, _eventTime, input); break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            input.Post(input_event::Pause{event.type == SDL_APP_WILLENTERBACKGROUND}, _eventTime);
            break;
        case SDL_QUIT: input.Post(input_event::Quit{}, _eventTime); break;
        default: break;
    }
}

void DesktopEvents::TranslateFinger(const SDL_Event& event, InputState& input) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
    if (!window || SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) {
        return;  // A touch pad moves the mouse instead.
    }
    PostFinger(finger.fingerId, event.type == SDL_FINGERDOWN, event.type == SDL_FINGERUP,
               PixelAt(window, {finger.x, finger.y}), input);
}

void DesktopEvents::TranslateMouseFinger(const SDL_Event& event, InputState& input) {
    // A real touch screen's own copies of its fingers come as touches already.
    if (event.type == SDL_MOUSEMOTION && event.motion.which != SDL_TOUCH_MOUSEID &&
        (event.motion.state & SDL_BUTTON_LMASK) != 0) {
        // The mouse uses one fixed desktop id, so press, drag and release find the same slot. A
        // drag whose press was never posted has no slot, and PostFinger drops it.
        PostFinger(SDL_TOUCH_MOUSEID, false, false, MousePixel(event.motion.windowID, event.motion.x, event.motion.y),
                   input);
    } else if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
               event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        PostFinger(SDL_TOUCH_MOUSEID, event.type == SDL_MOUSEBUTTONDOWN, event.type == SDL_MOUSEBUTTONUP,
                   MousePixel(event.button.windowID, event.button.x, event.button.y), input);
    }
}

// The index of a slot is the finger id that gets posted. If desktop fingers 7 and 9 land they
// become 0 and 1; once 7 has lifted, a new finger 12 becomes 0 while 9 stays 1.
void DesktopEvents::PostFinger(int64_t desktopId, bool lands, bool lifts, Vec2 pixel, InputState& input) {
    auto slot =
        std::ranges::find_if(_fingers, [&](const auto& finger) { return finger && finger->desktopId == desktopId; });
    if (slot == _fingers.end()) {
        if (!lands) {
            return;
        }
        slot = std::ranges::find_if(_fingers, [](const auto& finger) { return !finger.has_value(); });
        if (slot == _fingers.end()) {
            // Adds an empty slot at the end and renews the iterator, which growing the vector may
            // have invalidated.
            slot = _fingers.emplace(slot);
        }
        *slot = DesktopFinger{.desktopId = desktopId, .pixel = pixel};
    }
    // Slots are emptied but never erased, so the id of a finger that is down cannot shift.
    const auto fingerId = static_cast<int>(slot - _fingers.begin());
    if (lifts) {
        // A release comes with its own place, which no motion may have reported: a drag made in one move ends there.
        if ((*slot)->pixel != pixel) {
            // Posted only for a real change of place, because InputState shows the slide in one
            // frame and the lift in a later one.
            input.Post(input_event::FingerAt{fingerId, pixel}, _eventTime);
        }
        // The id is free for the next landing at once. InputState makes that landing wait until
        // the old touch has left its list.
        slot->reset();
        input.Post(input_event::FingerUp{fingerId}, _eventTime);
    } else {
        (*slot)->pixel = pixel;
        input.Post(input_event::FingerAt{fingerId, pixel}, _eventTime);
    }
}

}  // namespace cinder
