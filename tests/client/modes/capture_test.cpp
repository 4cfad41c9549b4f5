#include <gtest/gtest.h>

#include "client/modes/capture/capture_mode_client_controller.h"
#include "client/modes/capture/capture_mode_ui.h"
#include "client/modes/capture/capture_point_view.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/text/rich_text.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/peer.h"

namespace cinder {
namespace {

// Fills in the place and size alone, so a test that needs an owner, a capturer or a contest sets
// those fields itself.
CapturePointStateMsg Point(int32_t id, Vec2 at) {
    return {.pointId = id, .x = at.x, .y = at.y, .halfSize = 2.5f};
}

TEST(CaptureRules, TheZoneIsATurnedSquareOfItsHalfSide) {
    // An upright square of half side 0.5 would hold both offsets, (0.5, 0) on its edge and (0,
    // 0.4) within it, so this pair tells the turned zone from an upright one.
    EXPECT_TRUE(CapturePointView::IsInsidePoint({10, 20}, 0.5f, {10.5f, 20}));
    EXPECT_FALSE(CapturePointView::IsInsidePoint({10, 20}, 0.5f, {10, 20.4f}));
    // Ordered comparisons with NaN are false, so a check that only rejects what is greater than a
    // limit would let this position in.
    EXPECT_FALSE(CapturePointView::IsInsidePoint({10, 20}, 0.5f, {NAN, 20}));
    // A zone narrower than the drawn square of side 1 still tests its own half side.
    EXPECT_FALSE(CapturePointView::IsInsidePoint({0, 0}, 0.3f, {0.45f, 0}));
}

TEST(CaptureRules, ColoursFollowContestOwnerAndCapturerInTheirOrders) {
    CapturePointStateMsg held = Point(1, {});
    // Owner and capturer are both set, and differ, so that the two orders of choice give different
    // colours for one state.
    held.ownerGroupId = 4;
    held.ownerLeaderName = "Волки";
    held.captureGroupId = 6;
    held.captureLeaderName = "Лисы";
    // The zone puts holding first, the marker capturing; a clan in other letter case is one's own.
    EXPECT_EQ(CapturePointView::ResolveFillColor(held, "вОЛКИ"), (Color{0.2f, 0.9f, 0.3f, 0.2f}));
    EXPECT_EQ(CaptureModeClientController::ResolveMarkerColor(held, "вОЛКИ"), (Color{1, 0.5f, 0.2f, 0.95f}));
    // A viewer without a clan matches neither name and sees the zone as held by others.
    EXPECT_EQ(CapturePointView::ResolveFillColor(held, ""), (Color{0.95f, 0.2f, 0.2f, 0.2f}));
    // A contest outranks both orders: the viewer who got green and orange above now gets one amber
    // from both, with only the alpha differing, 0.2 against 0.95.
    held.contested = true;
    EXPECT_EQ(CapturePointView::ResolveFillColor(held, "Волки"), (Color{1, 0.78f, 0.15f, 0.2f}));
    EXPECT_EQ(CaptureModeClientController::ResolveMarkerColor(held, "Волки"), (Color{1, 0.78f, 0.15f, 0.95f}));
}

// Departs from the rule as written, which wrapped the clan's name into the marker's markup as it came, so that a
// name holding tags restyled the marker of every player.
TEST(CaptureRules, AClanNameShowsAsWrittenInsideTheMarkersMarkup) {
    CapturePointStateMsg held = Point(3, {});
    held.ownerGroupId = 2;
    held.ownerLeaderName = "<color=red>Волки</color>";
    const std::string name = CaptureModeClientController::BuildMarkerName(held, "Лисы");
    EXPECT_TRUE(name.starts_with("<color=#F44336><b>Точка 3\n"));
    // The tag must not survive as markup, while the check below, with no clan and so no colour
    // tag, pins the exact escaped text.
    EXPECT_EQ(name.find("<color=red>"), std::string::npos);
    EXPECT_EQ(CaptureModeClientController::BuildMarkerName(held, ""),
              "<b>Точка 3\n" + EscapeRichText(held.ownerLeaderName) + "</b>");
}

/// A clan member in the first camp, against the stand-in.
class Capture : public Play {
protected:
    // A fatal failure here keeps the test body from running, so Controller() is not reached with a
    // null Instance.
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(CaptureModeClientController::Instance);
        ASSERT_TRUE(CaptureModeUi::Instance);
    }
    CaptureModeClientController& Controller() { return *CaptureModeClientController::Instance; }
    // Finds comes first, so an address that is not there gives false without being looked up by
    // Find.
    bool Shown(std::string_view address) { return player.Finds(address) && player.Find(address).IsActive(); }
};

TEST_F(Capture, WithoutAClanPlaySaysSoAndSendsNothing) {
    // A name of blanks alone must count as no clan, so testing for an empty string would not be
    // enough.
    PlayerClientRegistry::Instance->clan_name = "  ";
    player.Click("ModesButton").Click("ModeCapture").Click("ModeLaunch");
    RunFrames(2);
    EXPECT_TRUE(server.Received(MessageId::CaptureModeStartRequest).empty());
    EXPECT_TRUE(player.Sees(L::T("capture.need_clan")));
}

TEST_F(Capture, SnapshotsDrawZonesTheStandingPointShowsItsPanelAndInteractingCollects) {
    server.Client().character->State<standin::ClanMembership>().clan = "Волки";
    PlayerClientRegistry::Instance->clan_name = "Волки";
    EXPECT_FALSE(Service<ModesOutlet>().IsCaptureModeActive());
    player.Click("ModesButton").Click("ModeCapture").Click("ModeLaunch");
    ASSERT_EQ(server.Received(MessageId::CaptureModeStartRequest).size(), 1u);
    ASSERT_TRUE(RunUntil([] { return CaptureModeClientController::IsActive(); }, 20s));
    EXPECT_TRUE(Service<ModesOutlet>().IsCaptureModeActive()) << "the mission guidance hides here";
    ASSERT_TRUE(RunUntil([this] { return Controller().PointCount() == 3; }, 5s));
    EXPECT_TRUE(Scenes::FindObject("CapturePoint_5"));
    EXPECT_FALSE(Shown("ModePanel"));

    // Standing in point 3 captures it for the clan in ten seconds, and it begins to store currency.
    StandAt({23794, 3});
    ASSERT_TRUE(RunUntil([this] { return Shown("CapturePointInfo"); }, 5s));
    EXPECT_EQ(player.Read("CapturePointTitle"), L::T("capture.point_short_title", 3));
    ASSERT_TRUE(RunUntil(
        [this] {
            // StateOf can give null, so the pointer is tested before its fields are read.
            const CapturePointStateMsg* state = Controller().StateOf(3);
            return state && state->ownerLeaderName == "Волки" && state->storedCurrency > 0;
        },
        20s));
    EXPECT_EQ(player.Read("CapturePointOwner"), L::T("capture.owner_label", "Волки"));
    ASSERT_TRUE(RunUntil([this] { return Shown("InteractButton"); }, 5s)) << "the point is what the button uses";
    // Clears the earlier messages, so the count below belongs to this click alone; the second that
    // follows leaves time for a wrongly repeated request to show.
    server.ForgetReceived();
    player.Click("InteractButton");
    RunFor(1s);
    ASSERT_EQ(server.Received<CapturePointCollectRequestMsg>().size(), 1u);
    EXPECT_EQ(server.Received<CapturePointCollectRequestMsg>()[0].pointId, 3);

    // A snapshot without a point takes its zone, marker and state away.
    server.Client().Send(
        CapturePointsSnapshotMsg{.sceneId = 15, .items = {Point(3, {23794, 3}), Point(7, {23800, -5})}});
    RunFrames(2);
    // Of the three points, the two listed remain and 5 is gone.
    EXPECT_EQ(Controller().PointCount(), 2u);
    EXPECT_FALSE(Controller().StateOf(5));
    server.Client().Send(CapturePointsSnapshotMsg{.sceneId = 14, .items = {Point(9, {0, 0})}});
    // Without these frames the check below could pass merely because the message had not been
    // handled yet.
    RunFrames(2);
    EXPECT_FALSE(Controller().StateOf(9)) << "another scene's";
}

}  // namespace
}  // namespace cinder
