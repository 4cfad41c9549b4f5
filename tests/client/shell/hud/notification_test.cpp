#include "client/shell/hud/menu_game_online.h"
#include "engine/templates/template.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class Notifications : public Play {
protected:
    void SetUp() override {
        session.Start();
        Instantiate("CanvasOnline");
    }
    static MenuGameOnline& Hud() { return *MenuGameOnline::Instance; }
};

TEST_F(Notifications, ANewerMessageReplacesTheShownOne) {
    Hud().ShowNotification("Первое");
    RunFor(1s);
    Hud().ShowNotification("Второе");
    EXPECT_EQ(player.Read("Notification"), "Второе");
}

}  // namespace
}  // namespace cinder
