#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/clock.h"
#include "client/world/grids/client_grid_data.h"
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

    /// The longest row of fence posts of the location: its first and last post.
    static std::pair<Vec2, Vec2> LongestFence() {
        std::vector<Vec2> posts;
        Scenes::Active().VisitObjects(Include::ActiveOnly, [&](Object& object) {
            if (object.Name() == "Забор") posts.push_back(object.Position2D());
            return false;
        });
        std::pair<Vec2, Vec2> longest;
        size_t most = 0;
        for (const Vec2& first : posts) {
            for (const Vec2& last : posts) {
                if (Length(last - first) < 1) continue;
                const Vec2 along = Normalized(last - first);
                const auto inRow = [&](Vec2 post) {
                    const float at = Dot(post - first, along);
                    return at > -0.1f && at < Length(last - first) + 0.1f &&
                           std::abs(Dot(post - first, Vec2(-along.y, along.x))) < 0.1f;
                };
                if (const auto count = static_cast<size_t>(std::ranges::count_if(posts, inRow)); count > most) {
                    most = count;
                    longest = {first, last};
                }
            }
        }
        return longest;
    }

    /// A place close beside the fence from `first` to `last`, on the side of `away`, where nothing else stands near.
    static Vec2 BesideTheFence(Vec2 first, Vec2 last, Vec2 away) {
        const WalkGrid& grid = *ClientGridData::Grid();
        const auto open = [&](Vec2 at) { return grid.IsWalkable(grid.Frame().WorldToGrid(at), false); };
        const Vec2 along = Normalized(last - first);
        for (float at = 2; at < Length(last - first) - 2; at += 0.25f) {
            float out = 0.3f;
            while (out < 1 && !open(first + along * at + away * out)) out += 0.05f;
            const Vec2 place = first + along * at + away * (out + 0.1f);
            bool clear = true;
            for (int step = -5; step <= 5; ++step) {
                for (const float off : {0.f, 0.8f, 1.5f})
                    clear = clear && open(place + away * off + along * (0.4f * step));
            }
            if (clear) return place;
        }
        return first + away;
    }

    /// Where he has got along the fence, and when.
    struct Stride {
        Seconds at;  ///< Since he stood at the start, before the push.
        float reach;
    };

    /// How far along `along` he gets from `start` in the `span` that follows, each twentieth of a second, while `push`
    /// drives him. Each is timed by the simulated clock: a twentieth of a second is two frames and a half, run as two
    /// or three as the clock's sum happens to round, so the number of samples says nothing of the time that they took.
    std::vector<Stride> Strides(Vec2 start, Vec2 along, Seconds span, const std::function<void()>& push,
                                const std::function<void()>& release) {
        StandAt(start);
        RunFor(0.3s);
        const Clock& clock = *session.Client().GetClock();
        const Seconds began = clock.Elapsed();
        const Vec2 from = Here();
        std::vector<Stride> strides;
        push();
        while (clock.Elapsed() - began < span) {
            RunFor(0.05s);
            strides.push_back({clock.Elapsed() - began, Dot(Here() - from, along)});
        }
        pushed = Length(input->CurrentMoveInput());
        release();
        RunFor(0.3s);
        return strides;
    }

    /// The stick held most of the way towards `way` in the world, as the screen shows it.
    std::function<void()> Stick(Vec2 way) {
        return [this, way] {
            const Vec2 on = Camera::Main()->WorldToScreen(Here() + way) - Camera::Main()->WorldToScreen(Here());
            const Vec2 stick = Scenes::FindObject("MovementStick")->Require<UiRect>().ScreenArea().Center();
            player.Touch(0, stick).Touch(0, stick + Normalized(on) * 70.f);
        };
    }
    std::function<void()> LiftTheStick() {
        return [this] { player.Lift(0); };
    }

    /// How hard the latest push of `Strides` was sent at its end.
    float pushed = 0;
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

// Pushed nearly square into a long fence, by the stick or by the keys' diagonal, he slides along it from the moment he
// meets it, at the share of his push that the screen shows along it, and whichever way he leans. Against the fence his
// figure, which follows the server's track through a smoothing that lets it stand a few hundredths of a unit off it,
// stood inside the fence's cells, where every way looked closed, and the push that was sent went along the screen's
// axes at a tenth of its share or less: he stalled for up to most of a second, and on one side slid against his lean.
// This departs from the input's rule, which sends the push as the dead zone leaves it: a push that the fence stops is
// sent as its share along the fence, however square.
TEST_F(WalkingByTheStick, PushedNearlySquareIntoAFenceHeSlidesAlongItAtOnce) {
    constexpr int32_t kOakCamp = 16;
    ASSERT_NO_FATAL_FAILURE(GoTo(kOakCamp));
    input = PlayerInputClient::Instance();
    const auto [first, last] = LongestFence();
    ASSERT_GT(Length(last - first), 12) << "the oak camp's long fence";
    const Vec2 along = Normalized(last - first);
    constexpr Seconds kSpan = 1.5s;
    // By then the stick is pushed and he has met the fence, a tenth of a unit ahead of where he stood.
    constexpr Seconds kMetTheFence = 0.4s;
    const auto pace = [](const std::vector<Stride>& strides) {
        return strides.back().reach / static_cast<float>(strides.back().at.count());
    };

    for (const float side : {1.f, -1.f}) {
        const Vec2 away = Vec2(-along.y, along.x) * side;
        const Vec2 start = BesideTheFence(first, last, away);
        // His pace along the fence, for a push as hard as the stick's, and for a whole one, which nothing stops there.
        const float straight = pace(Strides(start, along, kSpan, Stick(along), LiftTheStick()));
        ASSERT_GT(straight, 2) << "he walks along the fence";
        const float whole = straight / pushed;
        const auto expectSlides = [&](const std::vector<Stride>& strides, float share, const std::string& how) {
            SCOPED_TRACE(how);
            EXPECT_NEAR(pace(strides), share * straight, 0.3f * std::abs(share) * straight);
            // No stall: each three tenths of a second after he meets the fence take him at least half as far.
            for (auto at = strides.begin(); at != strides.end(); ++at) {
                const auto later = std::ranges::find_if(at, strides.end(), [&](const Stride& stride) {
                    return stride.at >= at->at + 0.3s - session.FrameLength() / 2;
                });
                if (at->at < kMetTheFence || later == strides.end()) continue;
                const auto took = static_cast<float>((later->at - at->at).count());
                EXPECT_GT((later->reach - at->reach) * share, 0.5f * share * share * straight * took)
                    << "from " << at->at.count() << " s";
            }
        };
        for (const float degrees : {-25.f, 15.f, 25.f}) {
            const float lean = degrees * std::numbers::pi_v<float> / 180;
            const Vec2 push = -away * std::cos(lean) + along * std::sin(lean);
            expectSlides(Strides(start, along, kSpan, Stick(push), LiftTheStick()), std::sin(lean),
                         fmt::format("side {} lean {}", side, degrees));
        }
        // The keys' diagonal that goes nearly square into this side of the fence.
        const Vec2 diagonal(away.x > 0 ? -1 : 1, away.y > 0 ? -1 : 1);
        const std::array keys{diagonal.x > 0 ? KeyCode::D : KeyCode::A, diagonal.y > 0 ? KeyCode::W : KeyCode::S};
        const float share = Dot(Normalized(diagonal), along);
        expectSlides(Strides(
                         start, along, kSpan, [&] { player.KeyDown(keys[0]).KeyDown(keys[1]); },
                         [&] { player.KeyUp(keys[0]).KeyUp(keys[1]); }),
                     share * whole / straight, fmt::format("side {} keys", side));
    }
}

}  // namespace
}  // namespace cinder
