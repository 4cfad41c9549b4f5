/*
 * Drives a Joystick built from inline markup by calling its pointer handlers directly, then
 * compares the direction it reports with where the handle sits. The fixture measures the stick's
 * centre once, and the tests place pointers relative to it.
 */
#include "client/player/input/joystick.h"

#include "engine/scene/application.h"
#include "tests/support/ui/ui_test.h"

namespace cinder {
namespace {

class Stick : public UiTest {
protected:
    Stick() {
        app.RegisterComponents<Joystick>();
        Open(R"(<image name="Stick" size="200" anchor="center" component="Joystick">
                  <Joystick background="." handle="Handle"/>
                  <image name="Handle" size="50" anchor="center"/>
                </image>)");
        RunFrames();
        stick = &Part<Joystick>("Stick");
        centre = AreaOf("Stick").Center();
    }

    /// A pointer at this share of the radius from the middle.
    PointerEvent At(Vec2 share, int pointer = 0) const {
        // The stick is 200 wide, so its radius is 100: a share of {0.5, 0} lands 50 to the right
        // of the centre.
        return {.pointerId = pointer, .position = centre + share * 100.0f};
    }
    Vec2 HandleAt() const { return Part("Handle").AnchoredPosition(); }

    Joystick* stick = nullptr;
    Vec2 centre;
};

TEST_F(Stick, OneFingerOwnsIt) {
    stick->OnPointerDown(At({0.5f, 0}, 1));
    stick->OnDrag(At({0, -0.9f}, 2));
    stick->OnPointerUp(At({0, 0}, 2));
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(HandleAt().x, 50);

    stick->OnPointerUp(At({0.5f, 0}, 1));
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    EXPECT_EQ(HandleAt(), Vec2(0, 0));
}

TEST_F(Stick, TheInputStopsAtTheRimAndInsideTheDeadZone) {
    // Three radii out is 300 from the centre, yet the input stops at 1 and the handle at 100.
    stick->OnPointerDown(At({3, 0}));
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1);
    EXPECT_FLOAT_EQ(HandleAt().x, 100);

    // The sign is dropped. A pull of 0.15 is then inside the zone, while {0.3, 0.4} has length 0.5
    // and passes through without being rescaled.
    stick->SetDeadZone(-0.2f);
    EXPECT_FLOAT_EQ(stick->DeadZone(), 0.2f);
    stick->OnDrag(At({0.15f, 0}));
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    stick->OnDrag(At({0.3f, 0.4f}));
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.3f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.4f);
}

TEST_F(Stick, AxesCanBeLimitedAndSnapped) {
    stick->SetAxisOptions(AxisOptions::Vertical);
    stick->OnPointerDown(At({0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0);
    stick->OnPointerUp(At({0.5f, 0.5f}));

    stick->SetAxisOptions(AxisOptions::Both);
    stick->SetSnapX(true);
    // Zero degrees points up, so sine gives x. At 30 degrees the raw x is 0.4 and snaps to 1; at
    // 20 it is about 0.27 and snaps to 0.
    const auto degreesFromUp = [&](float degrees) {
        const float radians = degrees * 3.14159265f / 180;
        stick->OnDrag(At({0.8f * std::sin(radians), 0.8f * std::cos(radians)}));
        return stick->Horizontal();
    };
    EXPECT_FLOAT_EQ(degreesFromUp(30), 1);
    EXPECT_FLOAT_EQ(degreesFromUp(-30), -1);
    EXPECT_FLOAT_EQ(degreesFromUp(20), 0);
}

TEST_F(Stick, ADirectionFromElsewhereMovesOnlyTheHandle) {
    stick->SimulateKeyboardInput({2, 0});
    EXPECT_FLOAT_EQ(HandleAt().x, 100);
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
}

TEST_F(Stick, LosingFocusLetsGo) {
    stick->OnPointerDown(At({0.5f, 0.5f}));
    app.SetFocus(false);
    // Focus is back before the checks, so the release has to outlast the return.
    app.SetFocus(true);
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    EXPECT_EQ(stick->ActivePointerId(), Joystick::NoPointer);
}

}  // namespace
}  // namespace cinder
