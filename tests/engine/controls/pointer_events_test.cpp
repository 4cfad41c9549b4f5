#include <fmt/format.h>

#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/events/pointer_relay.h"
#include "engine/ui/events/pointers.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// Takes presses and clicks, but leaves drags to its ancestors.
struct Pressable final : Component, PressHandler, ClickHandler {
    explicit Pressable(std::string& story) : story(story) {}

    void OnPointerDown(const PointerEvent&) override { story += "down "; }
    void OnPointerUp(const PointerEvent&) override { story += "up "; }
    void OnPointerClick(const PointerEvent& event) override {
        story += fmt::format("click{}({}) ", event.clickCount, event.pointerId);
    }

    std::string& story;
};

class PointerEvents : public Play {
protected:
    PointerEvents() { window.Part("Card").Add<Pressable>(story); }

    /// Tells of the relay's events that are given a word.
    void Follow(std::string_view part,
                std::initializer_list<std::pair<Signal<PointerEvent> PointerRelay::*, std::string>> words) {
        auto& relay = window.Part(part).Add<PointerRelay>();
        for (const auto& [event, word] : words) (relay.*event).Subscribe([this, word] { story += word + ' '; });
    }
    std::string TakeStory() { return std::exchange(story, {}); }

    std::string story;
    Object& window = Show(R"(
        <canvas order="32000">
          <image name="Table" anchor="left" size="400">
            <image name="Card" size="100"><image name="Face" size="50"/></image>
          </image>
          <image name="Bin" anchor="right" size="100"/>
        </canvas>)");
};

TEST_F(PointerEvents, RiseToTheFirstHandlerAndCountClicks) {
    player.DoubleClick("Card/Face");
    EXPECT_EQ(TakeStory(), "down up click1(-1) down up click2(-1) ");
    player.Click("Card/Face", MouseButton::Right).Tap("Card/Face");
    EXPECT_EQ(TakeStory(), "down up click1(-2) down up click1(0) ") << "a tap must not also click as the mouse";
}

TEST_F(PointerEvents, AClickJustBeforeTheWindowLosesTheFocusStillClicks) {
    // The desktop tells of the release and then of the focus that went to another window, both within one slow frame.
    player.MouseDown("Card/Face");
    Input::Post(input_event::Key{KeyCode::Mouse0, false});
    Input::Post(input_event::Focus{false});
    RunFrames(3);
    EXPECT_EQ(TakeStory(), "down up click1(-1) ");
    EXPECT_FALSE(Input::MouseIsPresent()) << "the focus went all the same";
    Input::Post(input_event::Focus{true});
    RunFor(1s);
    player.Click("Card/Face");
    EXPECT_EQ(TakeStory(), "down up click1(-1) ") << "and back with the focus, he clicks as before";
}

TEST_F(PointerEvents, ADoubleClickOrTapCountsAtFourFramesASecond) {
    // Each change of the button or the finger is taken in by a frame of its own, a quarter of a second apart.
    session.SetFrameLength(0.25s);
    player.DoubleClick("Card/Face").DoubleTap("Card/Face");
    EXPECT_EQ(TakeStory(), "down up click1(-1) down up click2(-1) down up click1(0) down up click2(0) ");
}

TEST_F(PointerEvents, AReleaseElsewhereReachesThePressedObjectButIsNoClick) {
    player.Drag("Card/Face", "Bin");
    EXPECT_EQ(TakeStory(), "down up ");
}

TEST_F(PointerEvents, ADragOfAnAncestorEndsThePressAndMayDrop) {
    Follow("Table", {{&PointerRelay::BeginDrag, "begin"}, {&PointerRelay::EndDrag, "end"}});
    Follow("Bin", {{&PointerRelay::Drop, "drop"}, {&PointerRelay::Enter, "enter"}, {&PointerRelay::Exit, "exit"}});
    player.MouseDown("Card/Face").Hover(Input::MousePosition() + Vec2(6, 0)).MouseUp();
    EXPECT_EQ(TakeStory(), "down up click1(-1) ");
    player.Drag("Card/Face", "Bin").Hover("Card/Face");
    EXPECT_EQ(TakeStory(), "down begin up enter drop end exit ");
}

TEST_F(PointerEvents, LosingFocusEndsAPressWithoutAClick) {
    player.Touch(0, "Card/Face").Touch(1, "Bin");
    EXPECT_TRUE(Pointers::IsOverInterface(1));
    EXPECT_FALSE(Pointers::IsOverInterface(2));
    Input::Post(input_event::Focus{false});
    RunFrames(2);
    player.MouseDown("Card/Face");
    Input::Post(input_event::Focus{false});
    RunFrames(2);
    EXPECT_EQ(TakeStory(), "down up down up ");
}

// A button that comes up by itself under the still mouse of one clicking in the world, as a fight's result does under a
// shooter's pointer, takes none of his run of clicks, and they reach the world no more than it, until he pauses; one
// that comes up long after his last click, and a field that comes up under it at once, take his first click. This
// departs from the rule that a press goes to the element under the pointer.
TEST_F(PointerEvents, AButtonThatComesUpUnderARunOfClicksInTheWorldTakesNoneOfThem) {
    ASSERT_TRUE(EnterTheWorld());
    Object& popup = Show(R"(
        <canvas order="32001">
          <image name="Result" size="200"/>
          <input name="Answer" size="200 40"/>
        </canvas>)");
    Object& result = popup.Part("Result");
    Object& answer = popup.Part("Answer");
    result.Add<Pressable>(story);
    result.SetActive(false);
    answer.SetActive(false);
    const Vec2 world(640, 360);
    ASSERT_FALSE(Pointers::IsOverInterface());
    const auto clickFor = [&](Seconds span) {
        for (const auto end = Time::UnscaledNow() + span.count(); Time::UnscaledNow() < end;) {
            player.Click(world);
            RunFor(0.2s);
        }
    };

    clickFor(1s);
    result.SetActive(true);
    clickFor(2s);
    EXPECT_EQ(TakeStory(), "") << "his run of clicks pressed the result";
    EXPECT_TRUE(Pointers::IsOverInterface()) << "nor did it reach the world";
    RunFor(0.5s);
    player.Click(world);
    EXPECT_EQ(TakeStory(), "down up click1(-1) ") << "once he paused it takes his click";

    result.SetActive(false);
    RunFor(1.5s);
    result.SetActive(true);
    player.Click(world);
    EXPECT_EQ(TakeStory(), "down up click1(-1) ") << "it came up long after his last click in the world";

    result.SetActive(false);
    clickFor(1s);
    answer.SetActive(true);
    player.Click(world);
    EXPECT_TRUE(InputField::IsAnyEditing()) << "a field that came up under his mouse takes his first click";
}

}  // namespace
}  // namespace cinder
