#include <cmath>
#include <numbers>

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/core/ui_rect.h"
#include "tests/client/player/logged_in.h"

namespace cinder {
namespace {

/// On a phone, in the first camp among the birch forest's trees.
class WalkingByTheStick : public LoggedIn {
protected:
    WalkingByTheStick() { Service<Platform>().isMobile = true; }

    /// How far he gets in four seconds from where he came in, the stick held most of the way towards `degrees` on the
    /// screen, along that way.
    float WalkFromTheEntry(Vec2 entry, float degrees) {
        const float angle = degrees * std::numbers::pi_v<float> / 180;
        const Vec2 push(std::cos(angle), std::sin(angle));
        StandAt(entry);
        RunFor(0.3s);
        const Vec2 from = Here();
        const Vec2 way = Camera::Main()->WorldToScreen(from + push) - Camera::Main()->WorldToScreen(from);
        const Vec2 stick = Scenes::FindObject("MovementStick")->Require<UiRect>().ScreenArea().Center();
        player.Touch(0, stick).Touch(0, stick + Normalized(way) * 70.f);
        RunFor(4s);
        player.Lift(0);
        RunFor(0.3s);
        return Dot(Here() - from, push);
    }
};

// Pushed at a slant into the edge of a trunk or a fence, which runs aslant along the walk grid, he slides along it at
// the share of his push that goes that way, as the screen shows it, and on past it; where the push goes nearly square
// into a trunk, the server turns him round it. Along the screen's axes he had slid into the edge, or away along it
// against his push, and stood caught for several strides. This departs from the input's rule, which sends the push as
// the dead zone leaves it: a push that the walk grid stops right ahead is sent as its share along what stops it.
TEST_F(WalkingByTheStick, HePassesTheTreesAndFencesOfTheForestAtASlant) {
    const Vec2 entry = Here();
    const float open = WalkFromTheEntry(entry, 0);
    ASSERT_GT(open, 10) << "the way east is open";
    for (const float degrees : {60.f, 75.f, 195.f, 285.f}) {
        EXPECT_GT(WalkFromTheEntry(entry, degrees), 0.75f * open) << "towards " << degrees << " degrees";
    }
}

}  // namespace
}  // namespace cinder
