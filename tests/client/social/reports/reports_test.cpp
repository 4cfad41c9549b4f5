/*
 * Checks player reports from both sides: the sender who fills in the form, and the administrator
 * who reads and accepts the report. The text checks call PlayerReportUI directly, while the others
 * enter the world, act through the interface and compare the screen with the messages that the
 * server received. Effects arrive over later frames, so steps that depend on one wait with
 * RunUntil first.
 */
#include <string>

#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "client/social/reports/player_report_ui.h"
#include "shared/protocol/messages/social/chat.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class ReportText : public EngineTest {};

TEST_F(ReportText, PlayersTextsFormNoTagsAndUnknownReasonsShowAQuestionMark) {
    // The brackets become the look-alikes ‹ and ›, so that typed text cannot open a tag in a
    // label.
    EXPECT_EQ(PlayerReportUI::Safe("<b>Лис</b>"), "‹b›Лис‹/b›");
    // 0 and 11 lie just outside the reasons, and 10 is the last valid one, so a bound that is off
    // by one fails here.
    EXPECT_EQ(PlayerReportUI::ReasonName(0), "?");
    EXPECT_EQ(PlayerReportUI::ReasonName(11), "?");
    EXPECT_EQ(PlayerReportUI::ReasonName(10), L::T("report.reason_10"));
    const std::string row = PlayerReportUI::BuildRowText(
        {.Id = 7, .ReporterName = "<i>", .TargetName = "Лис", .Reason = 2, .Comment = "<b>жулик</b>"});
    EXPECT_NE(row.find(L::T("report.mod_comment", "‹b›жулик‹/b›")), std::string::npos);
    EXPECT_NE(row.find(L::T("report.mod_reporter", "‹i›")), std::string::npos);
}

/// A player's report of another, against the stand-in.
class Reports : public Play {};

TEST_F(Reports, TheTenthReasonNeedsFiveCharactersAndASentReportClosesTheForm) {
    server.TokenFor("Лис");
    ASSERT_TRUE(EnterTheWorld());
    PlayerReportUI::OpenReport("  Лис ");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Reasons/Reason10"); }));
    EXPECT_EQ(player.Read("Report/Header/Title"), L::T("report.title", "Лис"));
    // Without its spaces this is four characters, one too few. Counted as UTF-8 bytes it would be
    // eight and would pass.
    player.Click("Reasons/Reason10").Fill("Comment", " абвг ").Click("Report/Send");
    ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("report.comment_required")); }));
    // The refusal is already on screen, so an empty list means that the form held the report back.
    EXPECT_TRUE(server.Received<PlayerReportMsg>().empty());

    // Only the comment is filled in again; the tenth reason stays chosen.
    player.Fill("Comment", "абвгд").Click("Report/Send");
    ASSERT_TRUE(RunUntil([&] { return !PlayerReportUI::Instance->IsReportShown(); }));
    const auto sent = server.Received<PlayerReportMsg>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].PlayerName, "Лис");
    EXPECT_EQ(sent[0].Reason, 10);
    EXPECT_EQ(sent[0].Comment, "абвгд");
    EXPECT_TRUE(player.Sees(L::T("report.sent")));
}

TEST_F(Reports, AnAdministratorSeesTagsAsTextAndAcceptsAReport) {
    standin::Peer& bot = server.AddBot("Злюка", 3);
    server.TokenFor("Лис");
    // Delivered before the administrator enters, so the panel has to show a report that was
    // already waiting.
    server.Deliver(bot, PlayerReportMsg{.PlayerName = "Лис", .Reason = 2, .Comment = "<b>читер</b>"});
    ASSERT_TRUE(EnterTheWorld("Смотритель"));
    PlayerReportUI::OpenModeratorPanel();
    ASSERT_TRUE(RunUntil([&] { return player.Finds("ModeratorReports/List/Row"); }));
    EXPECT_TRUE(player.Sees(L::T("report.mod_open", 1)));
    EXPECT_NE(player.Read("ModeratorReports/List/Row/Label").find("‹b›читер‹/b›"), std::string::npos);
    player.Click("ModeratorReports/List/Row").Click("DetailFooter/Accept");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<ReportResolveMsg>().empty(); }));
    EXPECT_EQ(server.Received<ReportResolveMsg>()[0].Status, ReportStatus::Accepted);
    ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("report.mod_empty")); }));
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

TEST_F(Reports, TheAdministratorPanelGetsAReportsTabWithTheOpenCount) {
    standin::Peer& bot = server.AddBot("Злюка", 3);
    server.TokenFor("Лис");
    server.Deliver(bot, PlayerReportMsg{.PlayerName = "Лис", .Reason = 1});
    ASSERT_TRUE(EnterTheWorld("Смотритель"));
    MenuGameOnline::Instance->PanelAdministratorEn();
    ASSERT_TRUE(RunUntil([&] { return player.Finds("AdminReports"); }));
    // The tab can appear before its count is known, so the label gets a wait of its own.
    EXPECT_TRUE(RunUntil([&] { return player.Read("AdminReports") == L::T("report.mod_button") + " (1)"; }));
    player.Click("AdminReports");
    // The condition may run before there is an Instance, hence the null check first.
    EXPECT_TRUE(RunUntil([&] { return PlayerReportUI::Instance && PlayerReportUI::Instance->IsModeratorShown(); }));
}

}  // namespace
}  // namespace cinder
