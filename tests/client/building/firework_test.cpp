/*
 * Sends firework launches from the server to the running client and inspects the shows that
 * result. FireworkClient keeps each show as a scene object, from which the tests read the planned
 * shells and recompute the sparks of their bursts. Time has to run between a launch and these
 * reads, so that the message arrives and the shells get planned, but not so long that the show has
 * ended.
 */
#include <cmath>
#include <functional>

#include <gmock/gmock.h>

#include "client/building/fireworks/firework_client.h"
#include "client/building/fireworks/firework_placeable.h"
#include "client/net/tcp_game_client.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The launches that the server sends, with the shows they play.
class Fireworks : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        // A failure here skips the test body, which uses the instance through Shows() without
        // checking it.
        ASSERT_TRUE(FireworkClient::_instance);
    }
    // The pointers belong to the scene and dangle once a show ends, so fetch them anew after
    // letting time run.
    std::vector<FireworkPlaceable*> Shows() {
        std::vector<FireworkPlaceable*> shows;
        for (Object* show : FireworkClient::_instance->Shows()) shows.push_back(show->Get<FireworkPlaceable>());
        return shows;
    }
};

TEST_F(Fireworks, OneSeedPlaysTheSameFiveShellsWhereverItGoesUp) {
    server.Client().Send(FireworkLaunchMsg{.x = 1, .y = 2, .seed = 77});
    server.Client().Send(FireworkLaunchMsg{.x = 1, .y = 2, .seed = 77});
    server.Client().Send(FireworkLaunchMsg{.x = 1, .y = 2, .seed = 78});
    // Long enough for all five shells to be planned, short enough that the three shows are still
    // up.
    RunFor(5.5s);
    const auto shows = Shows();
    ASSERT_EQ(shows.size(), 3u);
    ASSERT_EQ(shows[0]->Plans().size(), 5u);
    ASSERT_EQ(shows[1]->Plans().size(), 5u);
    bool otherDiffers = false;
    for (size_t i = 0; i < 5; ++i) {
        const auto& a = shows[0]->Plans()[i];
        const auto& b = shows[1]->Plans()[i];
        EXPECT_EQ(a.style, b.style);
        EXPECT_EQ(a.target, b.target);
        EXPECT_EQ(a.a, b.a);
        EXPECT_EQ(a.b, b.b);
        EXPECT_EQ(a.burstSeed, b.burstSeed);
        // Sparks follow from style and burst seed, so both shows must compute the same ones; the
        // first and last stand for the rest.
        const auto sparksA = shows[0]->BurstSparks(a.style, a.burstSeed);
        const auto sparksB = shows[1]->BurstSparks(b.style, b.burstSeed);
        ASSERT_EQ(sparksA.size(), sparksB.size());
        EXPECT_EQ(sparksA.front().velocity, sparksB.front().velocity);
        EXPECT_EQ(sparksA.back().lifetime, sparksB.back().lifetime);
        // One differing shell is enough, as two seeds may agree on a single value by chance.
        otherDiffers |= shows[2]->Plans()[i].burstSeed != a.burstSeed;
        // Bursts go up between 5.5 and 8 units over the battery, within 1.2 to either side.
        EXPECT_GE(a.target.y, 2 + 5.5f - 0.5f);
        // The launch was at x = 1, and 1.5 leaves 0.3 of slack over the 1.2.
        EXPECT_LE(std::abs(a.target.x - 1), 1.5f);
    }
    EXPECT_TRUE(otherDiffers);
    // A Willow burst has fewer, slower-dying sparks, gold to orange.
    for (const auto& plan : shows[0]->Plans()) {
        if (plan.style != FireworkPlaceable::ShellStyle::Willow) continue;
        EXPECT_EQ(plan.a, FireworkPlaceable::Gold);
        EXPECT_EQ(shows[0]->BurstSparks(plan.style, plan.burstSeed).size(), 96u);
    }
    // The show ends by itself.
    RunFor(8s);
    EXPECT_TRUE(Shows().empty());
}

TEST_F(Fireworks, ASceneChangeTakesARunningShowAway) {
    server.Client().Send(FireworkLaunchMsg{.x = 0, .y = 0, .seed = 5});
    RunFor(2s);
    ASSERT_EQ(Shows().size(), 1u);
    // The reference tests false once its object is destroyed, so it can be held across the scene
    // change, where a plain pointer would dangle.
    const Ref<Object> show = Shows()[0]->Owner();
    server.MoveTo(server.Client(), 4);
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().BuildIndex() == 4; }, 30s));
    RunFrames(2);
    EXPECT_FALSE(show);
}

TEST_F(Fireworks, AShowLaunchedNearTheLargestNumberPlacesEachPartAtANumber) {
    // About half of the largest float, 3.4e38: the launch point itself is finite, but sums or
    // multiples of it could overflow to infinity.
    server.Client().Send(FireworkLaunchMsg{.x = -1.7014118e38f, .y = 0, .seed = 3});
    RunFor(2s);
    ASSERT_EQ(Shows().size(), 1u);
    // A std::function, because a lambda held in auto could not name itself to recurse. Positions
    // are relative to the parent, so every level is checked.
    const std::function<void(const Object&)> expectFinite = [&](const Object& object) {
        const Vec3 at = object.LocalPosition();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << object.Name();
        for (const Object& child : object.Children()) expectFinite(child);
    };
    expectFinite(Shows()[0]->Owner());
}

}  // namespace
}  // namespace cinder
