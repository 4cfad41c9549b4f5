#pragma once

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "client/shell/localization/localization_manager.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/control.h"
#include "tests/play/journey_play.h"
#include "tools/drive/sight.h"

namespace cinder {

/// The language that the game speaks, the screen that it is played on, and whether by a finger on a phone.
struct Screen {
    std::string_view language;
    int width;
    int height;
    bool touch = false;
};

inline void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.language << " " << screen.width << "x" << screen.height << (screen.touch ? " by touch" : "");
}

/// The name of a test that is played on `screen`.
inline std::string ScreenName(const testing::TestParamInfo<Screen>& info) {
    return fmt::format("{}{}x{}{}", info.param.language, info.param.width, info.param.height,
                       info.param.touch ? "Touch" : "");
}

/// A long play of one area of the game, on each screen that it is given: the player presses what a player presses,
/// with the mouse or a finger, and each step's screen is judged as a player would judge it.
class AreaPlay : public JourneyPlay, public testing::WithParamInterface<Screen> {
protected:
    AreaPlay() {
        Service<Preferences>().SetString(LocalizationManager::LanguagePrefsKey, GetParam().language);
        Service<Platform>().isMobile = GetParam().touch;
    }

    /// Sizes the window to the screen, once he is in the world.
    void TakeTheScreen() {
        player.Resize(GetParam().width, GetParam().height);
        RunFrames(3);
        ASSERT_EQ(LocalizationManager::CurrentLanguage(), GetParam().language);
    }

    /// A click, or a finger's tap on a phone.
    drive::Player& Press(const drive::Place& place) {
        return GetParam().touch ? player.Tap(place) : player.Click(place);
    }
    /// Puts `text` into the field, as the keyboard of the one or the other types it.
    void Enter(const std::string& field, std::string_view text) {
        if (!GetParam().touch) {
            player.Fill(field, text);
            return;
        }
        player.Tap(field).Press(KeyCode::LeftControl, KeyCode::A).Type(text);
    }

    /// Walks until he stands within `near` of `goal`, round what stands in his way as the ground leads: with the keys
    /// of the one of the eight directions nearest to the way ahead, or with the thumb on the movement stick.
    bool WalkTo(Vec2 goal, float near) {
        return JourneyPlay::WalkTo(goal, near, [&](Vec2 towards) { Stride(towards); });
    }
    /// Moves him a moment towards `towards`: with the keys of the one of the eight directions nearest to it, or with
    /// the thumb on the movement stick.
    void Stride(Vec2 towards) {
        if (GetParam().touch) {
            const Vec2 way = Camera::Main()->WorldToScreen(towards) - Camera::Main()->WorldToScreen(Here());
            const Vec2 centre = OnTheScreen("MovementStick").Center();
            player.Touch(0, centre).Touch(0, centre + Normalized(way) * 70.f);
            RunFor(100ms);
            player.Lift(0);
            return;
        }
        StrideWithKeys(towards);
    }
    /// The action key, or the action button on a phone.
    void Interact() {
        if (GetParam().touch) {
            player.Tap("InteractButton");
        } else {
            player.Press(KeyCode::E);
        }
        RunFrames(3);
    }
    /// Holds the fire, the right mouse button over the world or the thumb on the fire button, until `done` holds or
    /// `limit` has passed, and returns whether it held.
    bool FireUntil(const std::function<bool()>& done, Seconds limit) {
        if (GetParam().touch) {
            player.Touch(1, "FireButton");
        } else {
            player.MouseDown(Vec2(GetParam().width * 0.7f, GetParam().height * 0.45f), MouseButton::Right);
        }
        const bool held = RunUntil(done, limit);
        if (GetParam().touch) {
            player.Lift(1);
        } else {
            player.MouseUp(MouseButton::Right);
        }
        RunFrames(3);
        return held;
    }

    /// The step's screen holds no label that is cut short or shows a raw key, no two controls within reach over each
    /// other and, on a phone, none too small for a finger. With JOURNEY_PICTURES set it also leaves a picture under
    /// journey/ in the test's folder, numbered in order.
    void Look(std::string_view step) {
        for (const std::string& fault : drive::FindTextFaults()) ADD_FAILURE() << step << ": " << fault;
        for (const std::string& fault : drive::FindOverlaps()) ADD_FAILURE() << step << ": " << fault;
        if (GetParam().touch) {
            for (const std::string& fault : drive::FindSmallControls(Control::kFingerSide))
                ADD_FAILURE() << step << ": " << fault;
        }
        if (!std::getenv("JOURNEY_PICTURES")) return;
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        player.Shot(fmt::format("journey/{}/{:02}-{}.png", test.name(), ++_shots, step));
    }

private:
    int _shots = 0;
};

}  // namespace cinder
