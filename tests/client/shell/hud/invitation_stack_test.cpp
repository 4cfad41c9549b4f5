#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "client/outlets/notice_text.h"
#include "client/shell/hud/gives_way_to_windows.h"
#include "client/shell/hud/menu_game_online.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The HUD's stack of invitations at the top of the screen, under the windows, on a phone's wide screen.
class InvitationStack : public Play {
protected:
    void SetUp() override {
        session.Start();
        Object& hud = Instantiate("CanvasOnline");
        _hud = hud;
        Screen::SetResolution(2400, 1080, WindowMode::Windowed);
        Object& stack = *hud.FindDeep("ClanInviteStack");
        _card = stack.Part("ClanInviteItem").Clone(&stack);
        _card->SetName("Card");
        _card->SetActive(true);
        RunFrames(2);
    }
    /// Puts up a window made on demand whose frame begins `top` units below the top of the screen.
    Object& OpenWindowFrom(int top) {
        return Show(R"xml(
            <modal order="145">
              <window name="Sheet" title="Убежище" width="460" height="300" anchor="top" margin="0 )xml" +
                    std::to_string(top) + R"xml( 0 0" closable="false"/>
            </modal>)xml");
    }
    float CardAlpha() { return CanvasGroup::AlphaOf(*_card); }
    Rect CardArea() { return _card->Require<UiRect>().ScreenArea(); }

    Ref<Object> _hud;
    Ref<Object> _card;
};

TEST_F(InvitationStack, ACardThatAWindowWouldCutIsHiddenUntilTheWindowLeavesIt) {
    ASSERT_EQ(CardAlpha(), 1);
    // Its second line, as the shelter's and the dungeons' windows hid it on a phone.
    Object& window = OpenWindowFrom(125);
    RunFrames(2);
    const Rect frame = window.FindDeep("Sheet")->Require<UiRect>().ScreenArea();
    ASSERT_TRUE(frame.Overlaps(CardArea())) << "the window no longer reaches the card";
    EXPECT_EQ(CardAlpha(), 0);
    EXPECT_FALSE(CanvasGroup::AllowHits(*_card));

    window.Destroy();
    RunFrames(2);
    EXPECT_EQ(CardAlpha(), 1);
    EXPECT_TRUE(CanvasGroup::AllowHits(*_card));

    // A window below the stack leaves it as it is.
    OpenWindowFrom(400);
    RunFrames(2);
    EXPECT_EQ(CardAlpha(), 1);
}

// While a defense's wave panel is shown at the top of the screen, the invitations stand below it, clear of its button
// that forfeits the match or skips the wait: the stack's cards, and a trade's and a duel's; they go back up once it has
// gone.
TEST_F(InvitationStack, WhileADefensesWavePanelIsShownTheInvitationsStandBelowIt) {
    std::vector<Object*> invitations{_card.Get()};
    for (const char* name : {"TradeInvite", "DuelInvite"}) {
        invitations.push_back(_hud->FindDeep(name));
        invitations.back()->SetActive(true);
    }
    RunFrames(2);
    const auto area = [](const Object* invitation) { return invitation->Require<UiRect>().ScreenArea(); };
    std::vector<Rect> own;
    for (const Object* invitation : invitations) own.push_back(area(invitation));

    Object& waves = *_hud->FindDeep("DefenseWaves");
    waves.SetActive(true);
    RunFrames(2);
    const Rect panel = waves.Require<UiRect>().ScreenArea();
    const Rect button = waves.FindDeep("DefenseForfeitOrSkip")->Require<UiRect>().ScreenArea();
    for (size_t index = 0; index < invitations.size(); ++index) {
        SCOPED_TRACE(invitations[index]->Name());
        if (index == 0) ASSERT_TRUE(panel.Overlaps(own[index])) << "the wave panel no longer reaches the stack";
        EXPECT_FALSE(panel.Overlaps(area(invitations[index])));
        EXPECT_FALSE(button.Overlaps(area(invitations[index])));
    }
    EXPECT_EQ(CardAlpha(), 1);

    waves.SetActive(false);
    RunFrames(2);
    for (size_t index = 0; index < invitations.size(); ++index) {
        EXPECT_EQ(area(invitations[index]), own[index]) << invitations[index]->Name();
    }
}

// Invitations that come together stand one under another in the order they came, each whole and clear of the others,
// where the trade's and the duel's lay over each other and over the stack's cards; those below go back up once the
// ones above have been answered, and a wave panel moves them down together.
TEST_F(InvitationStack, InvitationsThatComeTogetherStandOneUnderAnotherInTheOrderTheyCame) {
    Object& trade = *_hud->FindDeep("TradeInvite");
    Object& duel = *_hud->FindDeep("DuelInvite");
    const auto area = [](const Object& invitation) { return invitation.Require<UiRect>().ScreenArea(); };
    const Rect screen = _hud->Require<UiRect>().ScreenArea();
    const auto expectOneUnderAnother = [&](const std::vector<Object*>& invitations) {
        for (size_t index = 0; index < invitations.size(); ++index) {
            SCOPED_TRACE(invitations[index]->Name());
            const Rect own = area(*invitations[index]);
            EXPECT_EQ(own.Intersection(screen), own) << "not whole on the screen";
            if (index == 0) continue;
            const Rect above = area(*invitations[index - 1]);
            EXPECT_LE(own.Top(), above.y) << "not below " << invitations[index - 1]->Name();
        }
    };

    trade.SetActive(true);
    RunFrames(2);
    const Rect tradeAlone = area(trade);
    trade.SetActive(false);
    duel.SetActive(true);
    RunFrames(2);
    trade.SetActive(true);
    RunFrames(2);
    expectOneUnderAnother({_card.Get(), &duel, &trade});
    // The buttons of each can be pressed where it stands; once the duel is answered, the trade goes back up.
    player.Click("TradeInviteYes").Click("DuelDecline");
    RunFrames(2);
    ASSERT_FALSE(duel.IsActive());
    EXPECT_EQ(area(trade), tradeAlone);

    duel.SetActive(true);
    RunFrames(2);
    expectOneUnderAnother({_card.Get(), &trade, &duel});

    Object& waves = *_hud->FindDeep("DefenseWaves");
    waves.SetActive(true);
    RunFrames(2);
    expectOneUnderAnother({&waves, _card.Get(), &trade, &duel});
    player.Click("TradeInviteNo").Click("DuelAccept");
}

// With a wave panel and three invitations at once on a small screen, the lowest would reach the button that revives a
// downed group mate: it stands beside that button instead, and goes back once the button has gone.
TEST_F(InvitationStack, AnInvitationThatWouldCoverTheReviveButtonStandsBesideIt) {
    Screen::SetResolution(1280, 720, WindowMode::Windowed);
    Object& trade = *_hud->FindDeep("TradeInvite");
    Object& duel = *_hud->FindDeep("DuelInvite");
    Object& waves = *_hud->FindDeep("DefenseWaves");
    Object& revive = *_hud->FindDeep("Downed")->FindDeep("Ally");
    const auto area = [](const Object& part) { return part.Require<UiRect>().ScreenArea(); };
    for (Object* part : {&waves, &duel, &trade, &revive}) part->SetActive(true);
    RunFrames(3);
    ASSERT_TRUE(revive.IsActive());
    const Rect button = area(revive);
    for (const Object* invitation : {_card.Get(), &duel, &trade}) {
        SCOPED_TRACE(invitation->Name());
        EXPECT_FALSE(button.Overlaps(area(*invitation)));
        EXPECT_FALSE(area(waves).Overlaps(area(*invitation)));
    }
    EXPECT_FALSE(area(duel).Overlaps(area(trade)));
    player.Click("TradeInviteYes");

    trade.SetActive(true);
    revive.SetActive(false);
    RunFrames(2);
    EXPECT_NEAR(area(trade).x + area(trade).width / 2, area(duel).x + area(duel).width / 2, 1) << "not back in line";
}

// A notice that comes while an invitation is shown, as the end of the spawn protection does, stands clear of its
// card, where the line stood over the card's edge beneath its buttons; so it does of a trade's and a duel's.
TEST_F(InvitationStack, ANoticeStandsClearOfTheInvitationsCards) {
    Object& trade = *_hud->FindDeep("TradeInvite");
    Object& duel = *_hud->FindDeep("DuelInvite");
    const Object& line = *_hud->FindDeep("Notification");
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Screen::SetResolution(width, height, WindowMode::Windowed);
        for (Object* invitation : {&trade, &duel}) invitation->SetActive(false);
        RunFrames(3);
        MenuGameOnline::Instance->ShowNotification(NoticeText::Of("game.damage_vulnerable"));
        RunFrames(3);
        ASSERT_TRUE(line.IsActive());
        EXPECT_FALSE(line.Require<Label>().LinesOnScreen().Overlaps(CardArea()));

        for (Object* invitation : {&trade, &duel}) invitation->SetActive(true);
        RunFrames(3);
        MenuGameOnline::Instance->ShowNotification(NoticeText::Of("game.damage_vulnerable"));
        RunFrames(3);
        for (const Object* invitation : {_card.Get(), &trade, &duel}) {
            EXPECT_FALSE(line.Require<Label>().LinesOnScreen().Overlaps(invitation->Require<UiRect>().ScreenArea()))
                << invitation->Name();
        }
    }
}

// The notification lines, the short one and the long one, stand clear of the panels at the top that a mode shows,
// where the long line ran over the wave panel's frame and the short one over the capture point's bar.
TEST_F(InvitationStack, TheNoticesStandClearOfTheWavePanelAndTheCapturePointsPanel) {
    _card->SetActive(false);
    const Object& line = *_hud->FindDeep("Notification");
    const Object& longLine = *_hud->FindDeep("ReadNotification");
    for (const char* name : {"DefenseWaves", "CapturePointInfo"}) {
        SCOPED_TRACE(name);
        Object& panel = *_hud->FindDeep(name);
        panel.SetActive(true);
        for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{2400, 1080}}) {
            SCOPED_TRACE(fmt::format("{}x{}", width, height));
            Screen::SetResolution(width, height, WindowMode::Windowed);
            RunFrames(3);
            MenuGameOnline::Instance->ShowNotification(NoticeText::Of("game.damage_vulnerable"));
            MenuGameOnline::Instance->ShowNotificationRead(NoticeText::Of("srv.daily_restart"));
            RunFrames(3);
            const Rect area = panel.Require<UiRect>().ScreenArea();
            for (const Object* notice : {&line, &longLine}) {
                ASSERT_TRUE(notice->IsActive()) << notice->Name();
                EXPECT_FALSE(notice->Require<Label>().LinesOnScreen().Overlaps(area)) << notice->Name();
            }
        }
        panel.SetActive(false);
    }
}

}  // namespace
}  // namespace cinder
