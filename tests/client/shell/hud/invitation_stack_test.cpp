#include <string>

#include "client/shell/hud/gives_way_to_windows.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The HUD's stack of invitations at the top of the screen, under the windows, on a phone's wide screen.
class InvitationStack : public Play {
protected:
    void SetUp() override {
        session.Start();
        Object& hud = Instantiate("CanvasOnline");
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

}  // namespace
}  // namespace cinder
