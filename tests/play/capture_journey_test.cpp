#include <string>
#include <string_view>

#include <fmt/format.h>

#include "base/rect.h"
#include "client/modes/capture/capture_mode_client_controller.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "tests/play/screen.h"
#include "tools/standin/features/clans.h"

namespace cinder {
namespace {

constexpr int32_t kDesert = 15;
constexpr Vec2 kPointThree{23794, 3};

/// A clan member takes the desert's capture points from the modes' window: he walks into one, holds it until it is
/// his clan's and collects what it stored.
class CaptureJourney : public AreaPlay {
protected:
    CaptureJourney() { throughTheTutorial = true; }

    bool Shown(std::string_view address) { return player.Finds(address) && player.Find(address).IsActive(); }
    Rect AreaOf(std::string_view address) { return player.Find(address).Require<UiRect>().ScreenArea(); }
};

TEST_P(CaptureJourney, HeGoesToTheDesertCapturesAPointAndCollectsWhatItStored) {
    server.TokenFor("Путник");
    server.accounts.FindCharacter("Путник")->State<standin::ClanMembership>().clan = "Волки";
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    ASSERT_TRUE(RunUntil(Playing, 10s));
    ASSERT_TRUE(RunUntil([] { return PlayerClientRegistry::Instance->clan_name == "Волки"; }, 5s));

    Press("ModesButton");
    Press("ModeCapture");
    Look("modes");
    Press("ModeLaunch");
    ASSERT_TRUE(PlayIn(kDesert, 30s));
    ASSERT_TRUE(RunUntil([] { return CaptureModeClientController::Instance->PointCount() == 3; }, 10s));
    Look("desert");

    ASSERT_TRUE(WalkTo(kPointThree, 1.f)) << "he stands at " << Here().x << "," << Here().y;
    ASSERT_TRUE(RunUntil([&] { return Shown("CapturePointInfo"); }, 5s));
    EXPECT_EQ(player.Read("CapturePointTitle"), L::T("capture.point_short_title", 3));
    Look("capturing");
    ASSERT_TRUE(RunUntil(
        [] {
            const CapturePointStateMsg* state = CaptureModeClientController::Instance->StateOf(3);
            return state && state->ownerLeaderName == "Волки" && state->storedCurrency > 0;
        },
        30s));
    EXPECT_EQ(player.Read("CapturePointOwner"), L::T("capture.owner_label", "Волки"));
    // The wounded stranger's invitation into his group comes while he stands in the point: its card stands below the
    // point's panel, which covered its buttons, and is answered where it stands.
    const std::string invitation =
        fmt::format("ClanInviteStack/GroupInvite_{}", GetParam().language == "en" ? "Wounded" : "Раненый");
    ASSERT_TRUE(RunUntil([&] { return Shown(invitation); }, 30s));
    RunFrames(2);
    EXPECT_FALSE(AreaOf("CapturePointInfo").Overlaps(AreaOf(invitation)));
    Look("held");
    Press(invitation + "/Reject");
    ASSERT_TRUE(RunUntil([&] { return !Shown(invitation); }, 5s));

    // The modes' window opened over the point stands in front of its panel, which covered the window's title and tabs.
    Press("ModesButton");
    ASSERT_TRUE(RunUntil([&] { return Shown("ModeSheet"); }, 3s));
    const auto orderOf = [&](std::string_view address) {
        return player.Find(address).FindInParents<Canvas>()->SortingOrder();
    };
    EXPECT_LT(orderOf("CapturePointInfo"), orderOf("ModeSheet"));
    Look("held-modes");
    Press("ModeSheet/Header/Close");
    ASSERT_TRUE(RunUntil([&] { return !Shown("ModeSheet"); }, 3s));

    const int64_t before = server.Client().character->money;
    ASSERT_TRUE(RunUntil([&] { return Shown("InteractButton"); }, 5s));
    Press("InteractButton");
    ASSERT_TRUE(RunUntil([&] { return server.Client().character->money > before; }, 5s));
    // The line that tells what was collected keeps off the point's panel, whose bar it covered.
    ASSERT_TRUE(RunUntil([&] { return player.Read("Notices/Notification").find("5") != std::string::npos; }, 5s));
    RunFrames(2);
    EXPECT_FALSE(AreaOf("CapturePointInfo").Overlaps(AreaOf("Notices/Notification")));
    Look("collected");
}

INSTANTIATE_TEST_SUITE_P(, CaptureJourney,
                         testing::Values(Screen{"ru", 1920, 1080, true}, Screen{"ru", 2400, 1080, true},
                                         Screen{"en", 2400, 1080, true}, Screen{"ru", 1280, 720}),
                         ScreenName);

}  // namespace
}  // namespace cinder
